#pragma once
// The text of a string item (<si> or <is>): its <t> runs joined, rich-text formatting dropped,
// phonetic guides (<rPh>) left out as Excel leaves them out of the cell's value, and Excel's
// escapes for characters XML cannot hold (_x0001_, _x005F_ for '_') decoded.

#include <string>

#include "common/sheet/xml_scanner.h"

namespace hx::sheet {

// Decodes Excel's _xHHHH_ escapes in the text of one run.
void appendUnescapedRun(const std::string& run, std::string& out);

class RichText {
 public:
  // `what` names the workbook and part in errors.
  explicit RichText(std::string what) : what_(std::move(what)) {}
  void clear();
  // Takes one token from inside the item.
  void take(const XmlToken& token);
  const std::string& text() const { return text_; }
  std::string& text() { return text_; }

 private:
  std::string what_;
  std::string text_;
  std::string run_;
  bool inRun_ = false;
  bool inPhonetic_ = false;
};

}  // namespace hx::sheet
