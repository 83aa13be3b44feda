/*
 * Turns fill values into cell elements of sheet XML, appended to a string the caller owns. A text
 * is repaired, has its control characters escaped and is then escaped for XML, unless a quick scan
 * shows that none of this would change it. A number is written in its shortest exact form.
 */
#include "common/xlsx/cell_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"

namespace hx::xlsx {
namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_x0041_" in a text would read back as "A": its underscore is escaped itself.
bool looksLikeEscape(std::string_view s, std::size_t i) {
  // The pattern is seven characters long, and this length test is what makes the fixed offsets
  // below valid. The caller has already matched the first underscore.
  if (i + 7 > s.size() || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  return isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4]) && isHex(s[i + 5]);
}

}  // namespace

std::string cellTextForXml(std::string_view raw) {
  std::string text;
  // Repair comes first, so the loop sees valid UTF-8; the bytes of longer sequences are 0x80 or
  // above and pass through it unchanged.
  sheet::appendSanitizedUtf8(raw, text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '_' && looksLikeEscape(text, i)) {
      // Only the underscore is replaced: "_x0041_" goes out as "_x005F_x0041_", which reads back
      // as the seven characters first given.
      out += "_x005F_";
    } else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      // Seven characters and the terminator fill the buffer exactly: byte 1 gives "_x0001_".
      char buf[8];
      std::snprintf(buf, sizeof buf, "_x%04X_", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string cellNumberText(double value) {
  if (!std::isfinite(value))
    throw sheet::SheetError("A cell cannot hold a number that is not finite");
  char buf[32];
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code is not looked at.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

namespace {

// Printable ASCII that no step of a cell text's writing changes: it goes out as it stands.
bool writtenAsItStands(std::string_view text) {
  // Bytes of 0x80 and above fail the range test whether char is signed or not, so text beyond
  // ASCII takes the full path.
  return std::ranges::all_of(text, [](char c) {
    return c >= 0x20 && c <= 0x7E && c != '&' && c != '<' && c != '>' && c != '_';
  });
}

bool beginsOrEndsBlank(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

}  // namespace

void appendCellValueXml(std::string& out, const std::string& prefix, const FillValue& value,
                        SpaceMark mark) {
  // Appended piece by piece: a large sheet writes millions of cells.
  if (value.kind == FillValue::Kind::Text) {
    const bool plain = writtenAsItStands(value.text);
    const std::string escaped = plain ? std::string() : escapeXml(cellTextForXml(value.text));
    // The view borrows from value.text or from `escaped`, so `escaped` must live until the text is
    // appended.
    const std::string_view text = plain ? std::string_view(value.text) : escaped;
    const bool preserve = mark == SpaceMark::Always || beginsOrEndsBlank(text);
    // The caller leaves the start tag open after the reference, so the type attribute still fits
    // in; a number only closes the tag.
    out += " t=\"inlineStr\"><";
    out += prefix;
    out += "is><";
    out += prefix;
    out += preserve ? "t xml:space=\"preserve\">" : "t>";
    out += text;
    out += "</";
    out += prefix;
    out += "t></";
    out += prefix;
    out += "is></";
  } else {
    out += "><";
    out += prefix;
    out += "v>";
    out += cellNumberText(value.number);
    out += "</";
    out += prefix;
    out += "v></";
  }
  out += prefix;
  out += "c>";
}

void appendCellXml(std::string& out, const std::string& prefix, const std::string& ref,
                   const FillValue& value) {
  // Without this return an empty value would be written as the number 0, since appendCellValueXml
  // takes whatever is not text for a number.
  if (value.kind == FillValue::Kind::Empty) return;
  out += '<';
  out += prefix;
  out += "c r=\"";
  out += ref;
  out += '"';
  appendCellValueXml(out, prefix, value, SpaceMark::Always);
}

}  // namespace hx::xlsx
