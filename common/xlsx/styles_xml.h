#pragma once
// The styles part of a new workbook: one cell format (xf) per distinct CellStyle, its font, fill,
// border and number format shared where they agree.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/xlsx/cell_style.h"

namespace hx::xlsx {

// How the writers' border line-style codes are drawn: 1 and 2 thin lines, 3 a medium line;
// nullptr for 0 (no border).
const char* borderStyleName(int code);

class StylesXml {
 public:
  StylesXml();
  // The xf index of `style`; 0 is the default style.
  int xfOf(const CellStyle& style);
  std::string xml() const;

 private:
  template <typename Key>
  static int indexIn(std::map<Key, int>& ids, const Key& key);

  using FontKey = std::tuple<std::string, double, bool, std::int32_t>;
  std::map<FontKey, int> fonts_;
  std::map<std::int32_t, int> fills_;
  std::map<int, int> borders_;
  std::map<std::string, int> numberFormats_;
  std::vector<CellStyle> xfs_;
  std::vector<std::tuple<int, int, int, int>> xfParts_;  // font, fill, border, number format
  std::map<std::tuple<std::string, double, bool, std::int32_t, std::int32_t, int, int, int, bool,
                      std::string>,
           int>
      xfIds_;
};

}  // namespace hx::xlsx
