/*
 * Converts between zero-based column indexes and letters, a base 26 count without a zero digit;
 * bad input gives an empty string or -1.
 */
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {

std::string columnLetters(int index) {
  if (index < 0 || index >= limits::kMaxColumns) return {};
  std::string letters;
  // Index 27: n = 28 gives B, then n = 1 puts A in front, so AB.
  for (int n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

int columnIndex(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return -1;
  int n = 0;
  for (char c : letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return -1;
    // AB gives 1 * 26 + 2 = 28, so index 27.
    n = n * 26 + (c - 'A' + 1);
  }
  return n <= limits::kMaxColumns ? n - 1 : -1;
}

}  // namespace hx::sheet
