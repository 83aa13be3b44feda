#pragma once
// A small, fast pull scanner for the XML that workbooks are made of: tags, attributes, text,
// CDATA. No DTD is accepted and no entity beyond the five predefined ones and character
// references is known, so entity expansion attacks have nothing to work with.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/sheet_limits.h"

namespace hx::sheet {

struct XmlToken {
  enum class Type { Start, End, Text };
  Type type = Type::Text;
  std::string_view name;   // local name, prefix removed (Start, End)
  std::string_view qname;  // name as written, prefix included (Start, End)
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
// Appends literal document text with XML's end-of-line handling (CR LF and a lone CR become
// LF; a character reference such as &#13; is no literal and stays), invalid UTF-8 replaced when
// `sanitize` is set.
void appendLineEnds(std::string_view text, std::string& out, bool sanitize);
// Appends text with entities decoded, line ends as XML reads them and invalid UTF-8 replaced;
// throws SheetError naming `what` (the workbook and its part) on an unknown entity.
void appendXmlText(std::string_view raw, std::string& out, std::string_view what);
inline void appendTokenText(const XmlToken& t, std::string& out, std::string_view what);

// Pulls tokens from a source of bytes (an inflating zip part, a string). Token views stay valid
// until the next call. Throws SheetError on a DTD, broken markup, an end tag that does not close
// the open element, a truncated document or a cap.
class XmlStream {
 public:
  using Source = std::function<std::size_t(char*, std::size_t)>;
  // The elements open at a point of the document, innermost last.
  struct Nesting {
    std::string open;
    std::vector<std::size_t> marks;
  };
  // `chunk` is how much is asked of the source at a time; a tag, text run or comment longer than
  // about `maxToken` bytes is refused.
  XmlStream(Source source, std::string what, std::size_t chunk = std::size_t{1} << 20,
            std::size_t maxToken = limits::kMaxXmlToken);
  bool next(XmlToken& token);  // false after the document's end
  // What the stream reads, as its errors name it.
  const std::string& what() const { return what_; }

  Nesting nesting() const { return {open_, marks_}; }
  std::size_t depth() const { return marks_.size(); }
  // The source continues a document cut between two tokens, with `nesting` open.
  void resumeInside(const Nesting& nesting);
  // The source holds a piece of a document that ends between two tokens: next() returns false
  // at its end instead of checking that the document is complete, and refuses anything left
  // unfinished there.
  void endWithSource() { pieceOnly_ = true; }
  // What has been read from the source and not yet scanned.
  std::string_view pending() const { return std::string_view(buf_).substr(pos_, end_ - pos_); }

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
  std::size_t chunk_;
  std::size_t maxToken_;
  bool pieceOnly_ = false;
  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  std::string open_;                // names of the open elements, each followed by '>'
  std::vector<std::size_t> marks_;  // where each open element's name starts in open_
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

inline void appendTokenText(const XmlToken& t, std::string& out, std::string_view what) {
  if (t.cdata) {
    appendLineEnds(t.text, out, false);
  } else {
    appendXmlText(t.text, out, what);
  }
}

}  // namespace hx::sheet
