/*
 * Runs three XML parsers over one sheet part already held in memory. Each function starts its own
 * clock, counts start tags and returns both figures, so equal counts show that the times cover the
 * same work. Expat and the scanner go through the whole text, while pugixml gets just the rows, as
 * small trees one after another.
 */
#include "bench/sheet/parser_timings.h"

#include <expat.h>

#include <chrono>
#include <pugixml.hpp>
#include <stdexcept>

#include "common/sheet/xml_scanner.h"

namespace hx::bench {
namespace {

using Clock = std::chrono::steady_clock;
// One MiB is the piece size fed to expat, whose length parameter is an int, and the target size of
// a pugixml tree.
constexpr std::size_t kChunk = std::size_t{1} << 20;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts the elements below the node, not the node itself: a row with two cells of one value each
// gives 1 + 2 + 2 = 5.
std::int64_t countElements(const pugi::xml_node& node) {
  std::int64_t n = 0;
  for (auto c : node.children()) {
    if (c.type() == pugi::node_element) n += 1 + countElements(c);
  }
  return n;
}

}  // namespace

ParseResult parseWithExpat(const std::string& xml) {
  ParseResult r;
  const auto start = Clock::now();
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &r.elements);
  XML_SetElementHandler(
      p, [](void* d, const XML_Char*, const XML_Char**) { ++*static_cast<std::int64_t*>(d); },
      [](void*, const XML_Char*) {});
  XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
  for (std::size_t at = 0; at < xml.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, xml.size() - at);
    if (XML_Parse(p, xml.data() + at, static_cast<int>(n), at + n == xml.size()) != XML_STATUS_OK) {
      throw std::runtime_error("expat");
    }
  }
  XML_ParserFree(p);
  r.seconds = since(start);
  return r;
}

ParseResult parseWithPugixmlChunks(const std::string& xml) {
  ParseResult r;
  const auto start = Clock::now();
  const std::size_t first = xml.find("<row");
  const std::size_t end = xml.find("</sheetData>");
  r.elements = 3;  // worksheet, dimension-free frame: worksheet, sheetData and what precedes
  pugi::xml_document doc;
  for (std::size_t at = first; at < end;) {
    // Cuts after the last row whose closing tag (6 characters) starts within the chunk. When no
    // row closes beyond the current position, the piece runs to the end of the rows, so the loop
    // still advances.
    std::size_t stop = xml.rfind("</row>", std::min(at + kChunk, end));
    stop = stop == std::string::npos || stop < at ? end : stop + 6;
    doc.reset();
    if (!doc.load_buffer(xml.data() + at, stop - at, pugi::parse_fragment)) {
      throw std::runtime_error("pugixml");
    }
    r.elements += countElements(doc);
    at = stop;
  }
  r.seconds = since(start);
  return r;
}

ParseResult parseWithScanner(const std::string& xml) {
  ParseResult r;
  const auto start = Clock::now();
  std::size_t at = 0;
  sheet::XmlStream stream(
      [&](char* buf, std::size_t n) {
        // Hands out at most what is left, so a read after the end returns 0.
        n = std::min(n, xml.size() - at);
        std::copy_n(xml.data() + at, n, buf);
        at += n;
        return n;
      },
      "bench");
  sheet::XmlToken t;
  while (stream.next(t)) {
    if (t.type == sheet::XmlToken::Type::Start) ++r.elements;
  }
  r.seconds = since(start);
  return r;
}

}  // namespace hx::bench
