/*
 * Builds grid columns by kind, each with a sample text in `fit`. The text kinds go through
 * fitted(), which starts from textColumn(); rateColumn() starts from amountColumn() and sets `fit`
 * itself.
 */
#include "common/ui/grid_columns.h"

#include <utility>

namespace hx::ui {
namespace {

GridColumn fitted(std::string caption, std::string field, Rgb colour, std::string fit) {
  GridColumn c = textColumn(std::move(caption), std::move(field), colour);
  c.fit = std::move(fit);
  return c;
}

}  // namespace

GridColumn gstinColumn(std::string caption, std::string field, Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, kGstinFit);
}

GridColumn supplierColumn(std::string caption, std::string field, Rgb colour) {
  GridColumn c =
      fitted(std::move(caption), std::move(field), colour, "Sundaram Fasteners Pvt. Ltd.");
  c.fill = true;
  // A second, longer sample: 61 characters against the 28 in `fit`.
  c.fitAtMost = "Vardhman Industrial Suppliers and Engineering Works Pvt. Ltd.";
  return c;
}

// Portal document numbers hold at most 16 characters.
GridColumn numberColumn(std::string caption, std::string field, Rgb colour) {
  // The sample has exactly that length: 3 + 1 + 7 + 1 + 4 = 16.
  return fitted(std::move(caption), std::move(field), colour, "WWW/2024-25/0000");
}

GridColumn dateColumn(std::string caption, std::string field, Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, "30-09-2024");
}

GridColumn docTypeColumn(std::string caption, std::string field, Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, "Credit Note");
}

GridColumn rateColumn(std::string caption, std::string field, Rgb colour) {
  GridColumn c = amountColumn(std::move(caption), std::move(field), colour);
  c.fit = "100.00";
  return c;
}

GridColumn resultColumn(std::string caption, std::string field, Rgb colour,
                        std::initializer_list<std::string_view> comments) {
  std::string_view longest;
  // Length counts bytes, not drawn width. On a tie the earlier comment stays: of "Matched" and
  // "Missing", 7 each, the first listed wins. An empty list leaves `fit` empty.
  for (std::string_view c : comments)
    if (c.size() > longest.size()) longest = c;
  return fitted(std::move(caption), std::move(field), colour, std::string(longest));
}

}  // namespace hx::ui
