#include "readers/reader_shape.h"

#include <algorithm>

namespace hx::readers {
namespace {

// Title rows and heading rows a register may carry above its data.
constexpr int kHeadingRowsLooked = 12;

std::vector<std::string> rowTexts(const sheet::SheetRow& row) {
  std::vector<std::string> texts;
  texts.reserve(row.cells.size());
  for (const sheet::Cell& c : row.cells) texts.push_back(sheet::displayText(c));
  return texts;
}

std::string_view textAt(const std::vector<std::string>& texts, std::string_view column) {
  const int i = sheet::columnIndex(column);
  return i >= 0 && i < static_cast<int>(texts.size()) ? std::string_view(texts[i]) : "";
}

// The rows above the data, each as its texts from column A.
std::vector<std::vector<std::string>> headingRows(sheet::Workbook& book, int sheet,
                                                  std::string_view gstinColumn) {
  std::vector<std::vector<std::string>> rows;
  book.readRows(sheet, [&](const sheet::SheetRow& row) {
    std::vector<std::string> texts = rowTexts(row);
    if (import::isGstinShaped(textAt(texts, gstinColumn))) return false;
    rows.push_back(std::move(texts));
    return static_cast<int>(rows.size()) < kHeadingRowsLooked;
  });
  return rows;
}

// A row is the layout's heading row, in its columns or in others, when one of its cells carries
// one of the key headings.
bool carriesKeyHeading(const std::vector<std::string>& texts,
                       const std::vector<import::KeyHeading>& keys) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const auto& key) { return import::headingMatches(t, key); });
  });
}

// How many key headings stand in their columns.
int inPlace(const std::vector<std::string>& texts, const std::vector<import::KeyHeading>& keys) {
  return static_cast<int>(std::count_if(keys.begin(), keys.end(), [&](const auto& key) {
    return import::headingMatches(textAt(texts, key.column), key);
  }));
}

// The key headings a row is held to: the GSTIN's always, the others where the row heads their
// column at all (a sheet typed by hand may head only some columns).
std::vector<import::KeyHeading> headingsHeld(const std::vector<std::string>& texts,
                                             const std::vector<import::KeyHeading>& keys) {
  std::vector<import::KeyHeading> held{keys.front()};
  for (std::size_t k = 1; k < keys.size(); ++k) {
    if (textAt(texts, keys[k].column).find_first_not_of(' ') != std::string_view::npos)
      held.push_back(keys[k]);
  }
  return held;
}

}  // namespace

import::SheetPlace sheetPlace(const sheet::Workbook& book, int sheet,
                              const ShapeChecks& checks){const auto names = book.sheetNames();
const auto index = static_cast<std::size_t>(sheet - 1);
return {.file = book.path(),
        .sheet = sheet,
        .sheetName = index < names.size() ? names[index] : std::string(),
        .expected = checks.expected};
}  // namespace hx::readers

void checkHeadings(sheet::Workbook& book, int sheet, const ShapeChecks& checks) {
  const auto& keys = checks.keyHeadings;
  if (keys.empty()) return;
  const auto rows = headingRows(book, sheet, keys.front().column);
  const std::vector<std::string>* nearest = nullptr;
  for (const auto& texts : rows) {
    if (!carriesKeyHeading(texts, keys)) continue;  // a title row, or headings of no known kind
    if (!import::headingRefusal(texts, headingsHeld(texts, keys), {})) return;
    if (!nearest || inPlace(texts, keys) > inPlace(*nearest, keys)) nearest = &texts;
  }
  if (!nearest) return;
  const auto held = headingsHeld(*nearest, keys);
  throw import::ShapeRefused(
      *import::headingRefusal(*nearest, held, sheetPlace(book, sheet, checks)));
}

}  // namespace hx::readers
