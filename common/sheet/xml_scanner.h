#pragma once
// A small, fast pull scanner for the XML that workbooks are made of: tags, attributes, text,
// CDATA. No DTD is accepted and no entity beyond the five predefined ones and character
// references is known, so entity expansion attacks have nothing to work with.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hx::sheet {

struct XmlToken {
  enum class Type { Start, End, Text };
  Type type = Type::Text;
  std::string_view name;   // local name, prefix removed (Start, End)
  std::string_view attrs;  // raw attribute text (Start)
  std::string_view text;   // raw text, entities not yet decoded (Text)
  bool selfClosing = false;
  bool cdata = false;  // text is CDATA content, taken literally
};

// Calls f(name, rawValue) for each attribute of a start tag's attribute text, in order.
template <typename F>
void forEachXmlAttribute(std::string_view attrs, F f);
// The raw value of attribute `name` (qualified, e.g. "r:id") in a start tag's attribute text.
std::optional<std::string_view> xmlAttribute(std::string_view attrs, std::string_view name);
// Appends text with entities decoded and invalid UTF-8 replaced; throws SheetError on an
// unknown entity.
void appendXmlText(std::string_view raw, std::string& out);
inline void appendTokenText(const XmlToken& t, std::string& out);

// Pulls tokens from a source of bytes (an inflating zip part, a string). Token views stay valid
// until the next call. Throws SheetError on a DTD, broken markup, a truncated document or a cap.
class XmlStream {
 public:
  using Source = std::function<std::size_t(char*, std::size_t)>;
  XmlStream(Source source, std::string what);
  bool next(XmlToken& token);  // false after the document's end

 private:
  enum class Scan { Token, Skip, Incomplete };
  Scan scan(XmlToken& token);
  Scan scanMarkup(XmlToken& token);
  Scan scanTag(XmlToken& token);
  Scan skipPast(std::string_view terminator);
  bool refill();
  void track(const XmlToken& token);
  [[noreturn]] void fail(const char* message) const;

  Source source_;
  std::string what_;
  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int depth_ = 0;
  bool rootSeen_ = false;
};

template <typename F>
void forEachXmlAttribute(std::string_view attrs, F f) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && space(attrs[i])) ++i;
    const std::size_t nameStart = i;
    while (i < attrs.size() && attrs[i] != '=' && !space(attrs[i])) ++i;
    const std::string_view name = attrs.substr(nameStart, i - nameStart);
    while (i < attrs.size() && (space(attrs[i]) || attrs[i] == '=')) ++i;
    if (i >= attrs.size()) return;
    const char quote = attrs[i];
    if (quote != '"' && quote != '\'') return;
    const std::size_t close = attrs.find(quote, i + 1);
    if (close == std::string_view::npos) return;
    f(name, attrs.substr(i + 1, close - i - 1));
    i = close + 1;
  }
}

inline void appendTokenText(const XmlToken& t, std::string& out) {
  if (t.cdata) {
    out.append(t.text);
  } else {
    appendXmlText(t.text, out);
  }
}

}  // namespace hx::sheet
