/*
 * Joins the text runs of one string item from a stream of tokens: take() gathers a run's raw text
 * in run_ and, at its end tag, has appendUnescapedRun() decode it onto text_. The state lasts
 * between tokens, so clear() must run before the next item.
 */
#include "common/sheet/rich_text.h"

#include "common/sheet/utf8_text.h"

namespace hx::sheet {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of "_xHHHH_" at run[i], or -1.
int escapeAt(const std::string& run, std::size_t i) {
  // Seven characters must remain, which also keeps run[i + 6] in range.
  if (i + 7 > run.size() || run[i + 1] != 'x' || run[i + 6] != '_') return -1;
  int cp = 0;
  for (std::size_t k = 2; k < 6; ++k) {
    const int d = hexDigit(run[i + k]);
    if (d < 0) return -1;
    cp = cp * 16 + d;
  }
  return cp;
}

}  // namespace

void appendUnescapedRun(const std::string& run, std::string& out) {
  if (run.find("_x") == std::string::npos) {
    out += run;
    return;
  }
  for (std::size_t i = 0; i < run.size(); ++i) {
    const int cp = run[i] == '_' ? escapeAt(run, i) : -1;
    if (cp < 0) {
      out += run[i];
    } else {
      appendCodePoint(static_cast<char32_t>(cp), out);
      // Skips the rest of the escape, so its result is not decoded again: "_x005F_x0041_" gives
      // "_x0041_".
      i += 6;
    }
  }
}

void RichText::clear() {
  text_.clear();
  run_.clear();
  inRun_ = false;
  inPhonetic_ = false;
}

void RichText::take(const XmlToken& token) {
  if (token.type == XmlToken::Type::Text) {
    if (inRun_) appendTokenText(token, run_, what_);
    return;
  }
  const bool start = token.type == XmlToken::Type::Start;
  if (token.name == "rPh") {
    // A self-closing rPh has no end tag that would reset the flag.
    inPhonetic_ = start && !token.selfClosing;
  } else if (token.name == "t" && !inPhonetic_) {
    if (start) {
      inRun_ = !token.selfClosing;
      run_.clear();
    } else if (inRun_) {
      appendUnescapedRun(run_, text_);
      inRun_ = false;
    }
  }
}

}  // namespace hx::sheet
