#pragma once
// A blank template workbook as data: its heading texts by column, the title cells above them,
// widths, merges, the style rules of its ranges, row heights and the selected cell.
// buildTemplate turns one into the first sheet of a new workbook; nothing below the heading rows is
// written.

#include <span>
#include <string>

#include "common/xlsx/style_rules.h"

namespace hx::readers {

// One column of the layout: its texts in the layout's upper and lower heading rows and its width.
struct TemplateColumn {
  const char* column;           // "A"
  const char* upper = nullptr;  // text in the upper heading row, if any
  const char* lower = nullptr;  // text in the lower heading row, if the layout has one
  double width = 0;             // Excel column width; 0 keeps Excel's default
};

// A text outside the column table, such as a title over merged cells.
struct TemplateText {
  const char* cell;
  const char* text;
};

// The height of whole rows ("A1:P1": row 1).
struct TemplateHeight {
  const char* rows;
  double points;
};

struct TemplateLayout {
  const char* defaultName;  // proposed in the save dialog: "Tallyformat"
  int upperRow = 1;         // 1-based rows of the column texts
  int lowerRow = 0;         // 0: the layout has one heading row
  std::span<const TemplateColumn> columns = {};
  std::span<const TemplateText> texts = {};
  std::span<const char* const> merges = {};
  std::span<const xlsx::StyleRule> styles = {};  // laid on in order
  std::span<const TemplateHeight> heights = {};
  const char* selected = "A1";  // none: no selection written
  // The success message shows while the wait label is still up (the portal template).
  bool messageWhileWaiting = false;
  // A leading text the headings are written without ("* " in the older Tally headings).
  const char* droppedPrefix = nullptr;
};

// The name Excel gives the first sheet of a new workbook, which the templates keep.
inline constexpr const char* kTemplateSheet = "Sheet1";

void buildTemplate(const TemplateLayout& layout, xlsx::SheetBuilder& sheet);
// A new workbook holding the layout on its one sheet, saved atomically at `path` as given;
// returns the path. Throws SheetError when it cannot be written.
std::string writeTemplate(const TemplateLayout& layout, const std::string& path);

}  // namespace hx::readers
