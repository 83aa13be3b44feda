#pragma once
// The column kinds of the workspace grids, each sized to show its widest value whole: GSTINs,
// supplier names, document numbers, dates, rates and the result comment.

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ui/grid_layout.h"

namespace hx::workspace {

ui::GridColumn gstinColumn(std::string caption, std::string field, ui::Rgb colour);
// Takes the room the other columns leave, from a short company name up to a long one.
ui::GridColumn supplierColumn(std::string caption, std::string field, ui::Rgb colour);
ui::GridColumn numberColumn(std::string caption, std::string field, ui::Rgb colour);
ui::GridColumn dateColumn(std::string caption, std::string field, ui::Rgb colour);
// Document types of the books: "Invoice", "Credit Note", "Debit Note".
ui::GridColumn docTypeColumn(std::string caption, std::string field, ui::Rgb colour);
ui::GridColumn rateColumn(std::string caption, std::string field, ui::Rgb colour);
// Fits the longest of `comments`, the texts the matching writes there.
ui::GridColumn resultColumn(std::string caption, std::string field, ui::Rgb colour,
                            std::initializer_list<std::string_view> comments);

}  // namespace hx::workspace
