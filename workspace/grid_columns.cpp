/*
 * Builds grid columns that are sized by a sample text: `fit` holds a text about as wide as the
 * widest value expected, and fitted() sets it on a plain text column. Rates start from an amount
 * column instead, and the result column takes its sample from the texts the caller passes.
 */
#include "workspace/grid_columns.h"

#include <utility>

namespace hx::workspace {
namespace {

ui::GridColumn fitted(std::string caption, std::string field, ui::Rgb colour, std::string fit) {
  ui::GridColumn c = ui::textColumn(std::move(caption), std::move(field), colour);
  c.fit = std::move(fit);
  return c;
}

}  // namespace

ui::GridColumn gstinColumn(std::string caption, std::string field, ui::Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, ui::kGstinFit);
}

ui::GridColumn supplierColumn(std::string caption, std::string field, ui::Rgb colour) {
  ui::GridColumn c =
      fitted(std::move(caption), std::move(field), colour, "Sundaram Fasteners Pvt. Ltd.");
  c.fill = true;
  c.fitAtMost = "Vardhman Industrial Suppliers and Engineering Works Pvt. Ltd.";
  return c;
}

// Portal document numbers hold at most 16 characters.
ui::GridColumn numberColumn(std::string caption, std::string field, ui::Rgb colour) {
  // The sample is itself 16 characters long and uses the wide letter `W`, so a full-length number
  // has room.
  return fitted(std::move(caption), std::move(field), colour, "WWW/2024-25/0000");
}

ui::GridColumn dateColumn(std::string caption, std::string field, ui::Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, "30-09-2024");
}

ui::GridColumn docTypeColumn(std::string caption, std::string field, ui::Rgb colour) {
  return fitted(std::move(caption), std::move(field), colour, "Credit Note");
}

ui::GridColumn rateColumn(std::string caption, std::string field, ui::Rgb colour) {
  ui::GridColumn c = ui::amountColumn(std::move(caption), std::move(field), colour);
  c.fit = "100.00";
  return c;
}

ui::GridColumn resultColumn(std::string caption, std::string field, ui::Rgb colour,
                            std::initializer_list<std::string_view> comments) {
  // Length is counted in bytes, not drawn width, and the first of several equally long texts wins.
  // An empty list leaves the sample empty.
  std::string_view longest;
  for (std::string_view c : comments)
    if (c.size() > longest.size()) longest = c;
  return fitted(std::move(caption), std::move(field), colour, std::string(longest));
}

}  // namespace hx::workspace
