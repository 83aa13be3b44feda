#include "common/sheet/xml_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool isBlank(std::string_view s) {
  for (char c : s) {
    if (!isSpace(c)) return false;
  }
  return true;
}

// Appends the character of one entity reference (without '&' and ';').
bool appendEntity(std::string_view e, std::string& out) {
  if (e == "lt")
    out += '<';
  else if (e == "gt")
    out += '>';
  else if (e == "amp")
    out += '&';
  else if (e == "quot")
    out += '"';
  else if (e == "apos")
    out += '\'';
  else if (e.size() > 1 && e[0] == '#') {
    const bool hex = e[1] == 'x' || e[1] == 'X';
    std::string_view digits = e.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) return false;
    appendCodePoint(cp, out);
  } else {
    return false;
  }
  return true;
}

// Position of the '>' that closes the tag begun before `from`, stepping over quoted attribute
// values (which may hold a '>'); npos when the buffer ends first.
std::size_t tagEnd(const char* data, std::size_t from, std::size_t end) {
  const char* p = data + from;
  const char* const stop = data + end;
  while (p < stop) {
    const char c = *p;
    if (c == '>') return static_cast<std::size_t>(p - data);
    if (c == '"' || c == '\'') {
      for (++p; p < stop && *p != c; ++p) {
      }
      if (p == stop) return std::string::npos;
    }
    ++p;
  }
  return std::string::npos;
}

}  // namespace

std::optional<std::string_view> xmlAttribute(std::string_view attrs, std::string_view name) {
  std::optional<std::string_view> found;
  forEachXmlAttribute(attrs, [&](std::string_view n, std::string_view v) {
    if (!found && n == name) found = v;
  });
  return found;
}

void appendLineEnds(std::string_view text, std::string& out, bool sanitize) {
  for (;;) {
    const std::size_t cr = text.find('\r');
    const std::string_view line = text.substr(0, cr);
    if (sanitize) {
      appendSanitizedUtf8(line, out);
    } else {
      out.append(line);
    }
    if (cr == std::string_view::npos) return;
    out.push_back('\n');
    text.remove_prefix(cr + 1);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  }
}

void appendXmlText(std::string_view raw, std::string& out, std::string_view what) {
  while (!raw.empty()) {
    const std::size_t amp = raw.find('&');
    appendLineEnds(raw.substr(0, amp), out, true);
    if (amp == std::string_view::npos) return;
    const std::size_t semi = raw.find(';', amp);
    if (semi == std::string_view::npos || !appendEntity(raw.substr(amp + 1, semi - amp - 1), out)) {
      throw SheetError(std::string(msg::kUnknownEntity) + std::string(what));
    }
    raw.remove_prefix(semi + 1);
  }
}

XmlStream::XmlStream(Source source, std::string what, std::size_t chunk, std::size_t maxToken)
    : source_(std::move(source)), what_(std::move(what)), chunk_(chunk), maxToken_(maxToken) {}

void XmlStream::resumeInside(const Nesting& nesting) {
  open_ = nesting.open;
  marks_ = nesting.marks;
  rootSeen_ = true;
}

void XmlStream::fail(const char* message) const { throw SheetError(message + what_); }

bool XmlStream::refill() {
  if (eof_) return false;
  const std::size_t tail = end_ - pos_;
  if (tail > maxToken_) fail(msg::kTooLarge);
  std::memmove(buf_.data(), buf_.data() + pos_, tail);
  pos_ = 0;
  end_ = tail;
  if (buf_.size() < tail + chunk_) buf_.resize(tail + chunk_);
  const std::size_t n = source_(buf_.data() + end_, buf_.size() - end_);
  if (n == 0) eof_ = true;
  end_ += n;
  return n > 0;
}

bool XmlStream::next(XmlToken& token) {
  for (;;) {
    const Scan s = pos_ < end_ ? scan(token) : Scan::Incomplete;
    if (s == Scan::Token) {
      track(token);
      return true;
    }
    if (s == Scan::Skip) continue;
    if (!refill()) {
      if (!isBlank(std::string_view(buf_.data() + pos_, end_ - pos_))) fail(msg::kBroken);
      if (pieceOnly_) return false;
      if (!marks_.empty() || !rootSeen_) fail(msg::kBroken);
      return false;
    }
  }
}

void XmlStream::track(const XmlToken& token) {
  if (token.type == XmlToken::Type::Start) {
    if (rootSeen_ && marks_.empty()) fail(msg::kBroken);  // a second root element
    rootSeen_ = true;
    if (token.selfClosing) return;
    if (marks_.size() >= static_cast<std::size_t>(limits::kMaxXmlDepth)) {
      fail(msg::kTooLarge);
    }
    if (token.qname.size() > limits::kMaxXmlName) fail(msg::kBroken);
    marks_.push_back(open_.size());
    open_.append(token.qname);
  } else if (token.type == XmlToken::Type::End) {
    // An end tag must close the innermost open element, or the structure is not what it seems.
    if (marks_.empty() || std::string_view(open_).substr(marks_.back()) != token.qname) {
      fail(msg::kBroken);
    }
    open_.resize(marks_.back());
    marks_.pop_back();
  } else if (marks_.empty()) {
    std::string_view text = token.text;
    if (!rootSeen_ && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a BOM
    if (!isBlank(text)) fail(msg::kBroken);  // text outside the root element
  }
}

XmlStream::Scan XmlStream::scan(XmlToken& token) {
  const char* data = buf_.data();
  if (data[pos_] == '<') {
    const bool plainTag = pos_ + 1 < end_ && data[pos_ + 1] != '!' && data[pos_ + 1] != '?';
    return plainTag ? scanTag(token) : scanMarkup(token);
  }
  const void* lt = std::memchr(data + pos_, '<', end_ - pos_);
  if (!lt) return Scan::Incomplete;
  const std::size_t stop = static_cast<const char*>(lt) - data;
  token.type = XmlToken::Type::Text;
  token.text = std::string_view(data + pos_, stop - pos_);
  token.cdata = false;
  pos_ = stop;
  return Scan::Token;
}

XmlStream::Scan XmlStream::skipPast(std::string_view terminator) {
  const std::string_view rest(buf_.data() + pos_, end_ - pos_);
  const std::size_t at = rest.find(terminator);
  if (at == std::string_view::npos) return Scan::Incomplete;
  pos_ += at + terminator.size();
  return Scan::Skip;
}

XmlStream::Scan XmlStream::scanMarkup(XmlToken& token) {
  const std::string_view rest(buf_.data() + pos_, end_ - pos_);
  if (rest.size() < 2) return Scan::Incomplete;
  if (rest[1] == '?') return skipPast("?>");
  if (rest[1] != '!') return scanTag(token);
  if (rest.size() < 4) return Scan::Incomplete;
  if (rest.substr(0, 4) == "<!--") return skipPast("-->");
  if (rest.size() < 9) return Scan::Incomplete;
  if (rest.substr(0, 9) != "<![CDATA[") fail(msg::kDtd);
  const std::size_t close = rest.find("]]>", 9);
  if (close == std::string_view::npos) return Scan::Incomplete;
  token.type = XmlToken::Type::Text;
  token.text = rest.substr(9, close - 9);
  token.cdata = true;
  pos_ += close + 3;
  return Scan::Token;
}

XmlStream::Scan XmlStream::scanTag(XmlToken& token) {
  const char* data = buf_.data();
  std::size_t i = pos_ + 1;
  const bool end = i < end_ && data[i] == '/';
  if (end) ++i;
  // The name in one pass, its prefix ending at the last ':'.
  const std::size_t nameStart = i;
  std::size_t local = i;
  for (; i < end_; ++i) {
    const char c = data[i];
    if (c == '>' || c == '/' || isSpace(c)) break;
    if (c == ':') local = i + 1;
  }
  if (i >= end_) return Scan::Incomplete;
  if (i == nameStart || !isNameStart(data[nameStart])) fail(msg::kBroken);
  const std::size_t nameEnd = i;
  const std::size_t close = data[i] == '>' ? i : tagEnd(data, i, end_);
  if (close == std::string::npos) return Scan::Incomplete;
  std::string_view attrs(data + nameEnd, close - nameEnd);
  token.selfClosing = !end && !attrs.empty() && attrs.back() == '/';
  if (token.selfClosing) attrs.remove_suffix(1);
  token.type = end ? XmlToken::Type::End : XmlToken::Type::Start;
  token.name = std::string_view(data + local, nameEnd - local);
  token.qname = std::string_view(data + nameStart, nameEnd - nameStart);
  token.attrs = attrs;
  // An end tag holds nothing but its name and blanks.
  if (end && !isBlank(attrs)) fail(msg::kBroken);
  pos_ = close + 1;
  return Scan::Token;
}

}  // namespace hx::sheet
