/*
 * Translates between the fixed-width bytes of one field and a DbfValue. decodeDbfField and
 * encodeDbfField switch on the field's kind and hand over to one helper per kind; blank fields and
 * the empty value correspond to each other for numbers, logicals and dates. An encoded value has
 * exactly the field's width, because the table code lays it over a record whose length must not
 * change. A value that does not fit is refused, not cut. checkDbfField guards the definition of
 * new columns and is stricter than what decoding accepts.
 */
#include "common/dbf/dbf_field_codec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/dbf/dbf_error.h"

namespace hx::dbf {
namespace {

// Zero bytes count as blanks here, since some fields are filled with them instead of spaces.
std::string_view trimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\0'; };
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  return s;
}

[[noreturn]] void malformed(const DbfField& field, std::string_view raw) {
  throw DbfError("The field " + field.name + " holds \"" + std::string(raw) +
                 "\", which is no valid value of its kind.");
}

DbfValue decodeNumber(const DbfField& field, std::string_view raw) {
  std::string_view s = trimBlanks(raw);
  // A field full of asterisks is read as having no value, just like a blank one.
  if (s.empty() || std::all_of(s.begin(), s.end(), [](char c) { return c == '*'; })) return {};
  // std::from_chars does not accept a leading plus sign.
  if (s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  // The whole text must be consumed: "12A" stops at the A and "1e5" at the e, as the fixed format
  // takes no exponent, and both are malformed.
  if (ec != std::errc() || end != s.data() + s.size()) malformed(field, raw);
  return value;
}

DbfValue decodeLogical(char c) {
  switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      return false;
    default:
      return {};
  }
}

DbfValue decodeDate(const DbfField& field, std::string_view raw) {
  const std::string_view s = trimBlanks(raw);
  // Eight zeros are read as no date, as blanks are.
  if (s.empty() || s == "00000000") return {};
  if (s.size() != 8 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    malformed(field, raw);
  }
  const auto part = [&](std::size_t from, std::size_t n) {
    int v = 0;
    std::from_chars(s.data() + from, s.data() + from + n, v);
    return v;
  };
  const dates::Date d{part(0, 4), part(4, 2), part(6, 2)};
  // Eight digits are not enough: "20230230" has the right form but names no real day.
  if (!dates::isValidDate(d.year, d.month, d.day)) malformed(field, raw);
  return d;
}

[[noreturn]] void wrongKind(const DbfField& field) {
  throw DbfError("The value given for field " + field.name + " is not of its kind.");
}

// The width is compared after conversion, in stored bytes, so a UTF-8 text with accents may need
// more room than its count of characters suggests.
std::string encodeText(const DbfField& field, const std::string& text, const CodePage& cp) {
  std::string bytes = cp.encode(text);
  // Blanks past the width carry nothing: the field is blank-padded anyway.
  while (bytes.size() > static_cast<std::size_t>(field.width) && bytes.back() == ' ') {
    bytes.pop_back();
  }
  if (bytes.size() > static_cast<std::size_t>(field.width)) {
    throw DbfError("The text \"" + text + "\" is longer than the " + std::to_string(field.width) +
                   " characters of field " + field.name + ".");
  }
  bytes.resize(static_cast<std::size_t>(field.width), ' ');
  return bytes;
}

std::string encodeNumber(const DbfField& field, double value) {
  if (!std::isfinite(value)) wrongKind(field);
  // Has room for the 309 integer digits of the largest double. Should the conversion still fail,
  // the text stays empty and is refused below.
  std::array<char, 400> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                       std::chars_format::fixed, field.decimals);
  std::string s(buf.data(), ec == std::errc() ? end : buf.data());
  // Rounding can leave a bare sign: -0.004 with two decimals becomes "-0.00" and is stored as
  // "0.00". "-0.05" contains another digit and keeps its sign.
  if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos)) {
    s.erase(0, 1);  // no negative zero in the file
  }
  if (s.empty() || s.size() > static_cast<std::size_t>(field.width)) {
    throw DbfError("The number " + s + " does not fit the " + std::to_string(field.width) +
                   " places of field " + field.name + ".");
  }
  // Numbers are right-aligned: 12.5 in a field of width 8 with 2 decimals is three blanks and
  // "12.50".
  return std::string(static_cast<std::size_t>(field.width) - s.size(), ' ') + s;
}

// A logical or date value blank-padded to the field's declared width: an older program may have
// declared L or D wider than 1 or 8 bytes, and the record keeps its length whatever the field.
std::string fitted(const DbfField& field, std::string bytes) {
  if (bytes.size() > static_cast<std::size_t>(field.width)) {
    throw DbfError("The value given for field " + field.name + " does not fit its " +
                   std::to_string(field.width) + " places.");
  }
  bytes.resize(static_cast<std::size_t>(field.width), ' ');
  return bytes;
}

std::string encodeDate(const DbfField& field, const dates::Date& d) {
  if (!dates::isValidDate(d.year, d.month, d.day)) wrongKind(field);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return buf;
}

// Accepts small letters too; DbfTable raises names to capitals before they are checked.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > 10) return false;
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

}  // namespace

DbfType dbfTypeOf(char nativeType) {
  switch (nativeType) {
    case 'C':
      return DbfType::Character;
    case 'N':
    case 'F':
      return DbfType::Numeric;
    case 'L':
      return DbfType::Logical;
    case 'D':
      return DbfType::Date;
    default:
      return DbfType::Other;
  }
}

std::string blankDbfField(char nativeType, int width) {
  // These native kinds hold binary data, so their blank is zero bytes; spaces would be read as a
  // value.
  const bool binary = std::string_view("IBYT0").find(nativeType) != std::string_view::npos;
  return std::string(static_cast<std::size_t>(width), binary ? '\0' : ' ');
}

void checkDbfField(const DbfField& field) {
  if (!validName(field.name)) throw DbfError("\"" + field.name + "\" is no valid field name.");
  const bool ok = [&] {
    switch (field.type) {
      case DbfType::Character:
        return field.width >= 1 && field.width <= 254 && field.decimals == 0;
      case DbfType::Numeric:
        // Decimals need two further places, one for a digit and one for the point: width 5 with 3
        // decimals holds "1.234", while width 4 with 3 decimals is refused.
        return field.width >= 1 && field.width <= 20 && field.decimals >= 0 &&
               (field.decimals == 0 || field.decimals <= field.width - 2);
      case DbfType::Logical:
        return field.width == 1 && field.decimals == 0;
      case DbfType::Date:
        return field.width == 8 && field.decimals == 0;
      case DbfType::Other:
        return false;
    }
    return false;
  }();
  if (!ok) throw DbfError("Field " + field.name + " has a kind or width a table cannot hold.");
}

DbfValue decodeDbfField(const DbfField& field, std::string_view raw, const CodePage& codePage) {
  switch (field.type) {
    case DbfType::Character: {
      // Only the end is trimmed, as leading blanks belong to the text. A blank field thus becomes
      // an empty string, not the empty value.
      std::string_view s = raw;
      while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
      return codePage.decode(s);
    }
    case DbfType::Numeric:
      return decodeNumber(field, raw);
    case DbfType::Logical:
      // The first byte decides even in a wider field, which matches fitted(), where the letter is
      // placed first and padded behind.
      return raw.empty() ? DbfValue{} : decodeLogical(raw.front());
    case DbfType::Date:
      return decodeDate(field, raw);
    case DbfType::Other:
      return {};
  }
  return {};
}

std::string encodeDbfField(const DbfField& field, const DbfValue& value, const CodePage& codePage) {
  if (field.type == DbfType::Other) {
    throw DbfError("Field " + field.name + " is of a kind this program does not write.");
  }
  if (std::holds_alternative<std::monostate>(value)) {
    // Spaces are the blank of each writable kind, so 'N' serves for the logical and date fields as
    // well.
    return blankDbfField(field.type == DbfType::Character ? 'C' : 'N', field.width);
  }
  switch (field.type) {
    case DbfType::Character:
      // A value of another type leaves the switch through break and ends in wrongKind; nothing is
      // converted silently.
      if (const auto* s = std::get_if<std::string>(&value)) return encodeText(field, *s, codePage);
      break;
    case DbfType::Numeric:
      if (const auto* d = std::get_if<double>(&value)) return encodeNumber(field, *d);
      break;
    case DbfType::Logical:
      if (const auto* b = std::get_if<bool>(&value)) return fitted(field, *b ? "T" : "F");
      break;
    case DbfType::Date:
      if (const auto* d = std::get_if<dates::Date>(&value)) {
        // The null Date is stored as blanks, the same as the empty value, and so never meets the
        // day check in encodeDate.
        return d->isNull() ? blankDbfField('D', field.width) : fitted(field, encodeDate(field, *d));
      }
      break;
    case DbfType::Other:
      break;
  }
  wrongKind(field);
}

}  // namespace hx::dbf
