#pragma once
// Whether a loaded sheet is of the layout the window expects. A workbook of another shape (the
// financial-year GSTR-2A, an annual GSTR-2B summary, a register in its own column order) would
// otherwise load with shifted columns and a Success message; these checks refuse it with a
// message that names what was found.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hx::import {

// A load refused because the sheet is not of the expected layout; what() is the message shown.
class ShapeRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a load reads from, for the messages: the file, the sheet's position and name, and the
// download or export the window expects there.
struct SheetPlace {
  std::string file;
  int sheet = 0;
  std::string sheetName;
  std::string expected;  // e.g. "the monthly GSTR-2B statement"
};

// 15 characters: two digits, ten of a PAN's shape (five letters, four digits, a letter), three
// letters or digits. Blanks and non-breaking spaces at either end are not counted.
bool isGstinShaped(std::string_view text);

// Counts, over the rows of a load, how many non-blank values of its GSTIN field are GSTINs.
class GstinShapeCount {
 public:
  void add(std::string_view value);
  // True when most non-blank values are no GSTIN.
  bool mostlyNotGstins() const;
  std::int64_t values() const { return values_; }
  const std::string& firstNotGstin() const { return firstNot_; }

 private:
  std::int64_t values_ = 0;
  std::int64_t gstins_ = 0;
  std::string firstNot_;
};

// The refusal of a load whose GSTIN column (its letter) holds no GSTINs; nullopt when it does.
std::optional<std::string> gstinColumnRefusal(const GstinShapeCount& count, const SheetPlace& place,
                                              std::string_view column);

// A heading the layout expects in one column: any of `accepted` (compared without letter case,
// blanks, line breaks and dots), and how the message names it.
struct KeyHeading {
  std::string column;  // letter
  std::string name;    // "GSTIN", "invoice number", "date", "taxable value"
  std::vector<std::string> accepted;
};

// Whether `found` is one of the headings `key` accepts.
bool headingMatches(std::string_view found, const KeyHeading& key);

// The refusal of a sheet whose heading row lacks one of the key headings in its column, naming
// what stands there instead; nullopt when every key heading is in place. `headings` are the
// heading row's texts from column A.
std::optional<std::string> headingRefusal(const std::vector<std::string>& headings,
                                          const std::vector<KeyHeading>& keys,
                                          const SheetPlace& place);

// The message of a load that left no row.
std::string noRowMessage(const SheetPlace& place);

}  // namespace hx::import
