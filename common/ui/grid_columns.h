#pragma once
// The column kinds of the grids over portal and books rows, each sized to show its widest value
// whole: GSTINs, supplier names, document numbers, dates, rates and the result comment.

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ui/grid_layout.h"

namespace hx::ui {

GridColumn gstinColumn(std::string caption, std::string field, Rgb colour);
// Takes the room the other columns leave, from a short company name up to a long one.
GridColumn supplierColumn(std::string caption, std::string field, Rgb colour);
GridColumn numberColumn(std::string caption, std::string field, Rgb colour);
GridColumn dateColumn(std::string caption, std::string field, Rgb colour);
// Document types of the books: "Invoice", "Credit Note", "Debit Note".
GridColumn docTypeColumn(std::string caption, std::string field, Rgb colour);
GridColumn rateColumn(std::string caption, std::string field, Rgb colour);
// Fits the longest of `comments`, the texts the matching writes there.
GridColumn resultColumn(std::string caption, std::string field, Rgb colour,
                        std::initializer_list<std::string_view> comments);

}  // namespace hx::ui
