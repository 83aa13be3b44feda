/*
 * Sorts number formats into date, text or general, by built-in id or by scanning a custom code.
 * The scan skips literal stretches and returns at an unquoted @, but only collects flags for date
 * letters, since m cannot be judged until the whole first section is seen.
 */
#include "common/sheet/number_format_kind.h"

namespace hx::sheet {

FormatKind builtinFormatKind(int id) {
  if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return FormatKind::Date;
  if (id == 49) return FormatKind::Text;
  return FormatKind::General;
}

FormatKind formatCodeKind(std::string_view code) {
  bool day = false, month = false, hourOrSecond = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is literal (or padding)
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      // Without this skip the d in [Red] would make a date.
      i = close;
    } else if (c == ';') {
      break;  // the first section decides
    } else if (c == '@') {
      return FormatKind::Text;
    } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
      day = true;
    } else if (c == 'm' || c == 'M') {
      month = true;
    } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
      hourOrSecond = true;
    }
  }
  // With h or s present, m counts as minutes: "h:mm" stays General, while "mmm" alone is a date.
  if (day || (month && !hourOrSecond)) return FormatKind::Date;
  return FormatKind::General;
}

}  // namespace hx::sheet
