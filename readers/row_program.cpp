/*
 * Turns a reader's list of row steps into a cleaner that edits one raw row in place and tells
 * whether to keep it. The constructor resolves field names to positions once, so the work on each
 * row goes by index. Steps run in list order, each seeing what earlier ones wrote, and the first
 * to reject the row ends its run.
 */
#include "readers/row_program.h"

#include <stdexcept>
#include <utility>

#include "common/import/sheet_import.h"
#include "common/text/ascii_case.h"

namespace hx::readers {
namespace {

// The first `count` characters (not bytes) of `value`.
void keepCharacters(std::string& value, int count) {
  int chars = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others count. With count
    // 2, "aéb" (4 bytes) is cut at index 3, where the third character starts, and "é" stays whole.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && ++chars > count) {
      value.resize(i);
      return;
    }
  }
}

// A subtotal line's number, trailing blanks aside, ends with the subtotal word.
bool endsWithWord(std::string_view value, std::string_view word) {
  while (value.ends_with(' ')) value.remove_suffix(1);
  return value.ends_with(word);
}

}  // namespace

RowProgram::RowProgram(const std::vector<RowStep>& steps, const std::vector<table::Field>& fields,
                       import::GstinStartMode mode)
    : gstinStart_(mode) {
  const auto at = [&](const std::string& name) { return import::fieldIndex(fields, name); };
  for (const RowStep& s : steps) {
    ResolvedStep r{s.kind, {}, {}, 0, s.width, s.text};
    for (const auto& f : s.fields) r.fields.push_back(at(f));
    for (const auto& a : s.amounts) r.amounts.push_back(at(a));
    if (s.kind == RowStepKind::CopyTrimmed) r.target = at(s.target);
    // Some steps read fields.front(), which is undefined on an empty list, so such a step is
    // refused before a row is read.
    if (r.fields.empty()) throw std::logic_error("a row step names no field");
    steps_.push_back(std::move(r));
  }
}

bool RowProgram::operator()(std::vector<std::string>& v) {
  for (const ResolvedStep& s : steps_) {
    if (!apply(s, v)) return false;
  }
  return true;
}

bool RowProgram::apply(const ResolvedStep& s, std::vector<std::string>& v) {
  switch (s.kind) {
    case RowStepKind::TrimNbsp:
      for (auto f : s.fields) import::trimNbspAndBlanks(v[f]);
      return true;
    case RowStepKind::BlankRowFilter: {
      texts_.clear();
      amounts_.clear();
      for (auto f : s.fields) texts_.push_back(v[f]);
      for (auto a : s.amounts) amounts_.push_back(v[a]);
      // The views point into this row's strings, hence the refill on each call.
      return !import::isBlankRow(texts_, amounts_);
    }
    case RowStepKind::GstinStart:
      // The test carries state from row to row, and rows dropped by an earlier step never reach
      // it, so this step's place in the list matters.
      return gstinStart_.keep(v[s.fields.front()]);
    case RowStepKind::CopyTrimmed:
      v[s.target] = std::string(import::trimmedBlanks(v[s.fields.front()]));
      return true;
    case RowStepKind::SignRule:
      for (auto f : s.fields) import::applySignRule(v[f]);
      return true;
    case RowStepKind::Upper:
      for (auto f : s.fields) text::upperAsciiInPlace(v[f]);
      return true;
    case RowStepKind::KeepFirst:
      for (auto f : s.fields) keepCharacters(v[f], s.width);
      return true;
    case RowStepKind::SerialDate:
      for (auto f : s.fields) import::convertSerialDate(v[f]);
      return true;
    case RowStepKind::TextDate:
      for (auto f : s.fields) import::convertDmyText(v[f]);
      return true;
    case RowStepKind::TrimLeading:
      // For an all-blank value the search gives npos, and erase(0, npos) empties it.
      for (auto f : s.fields) v[f].erase(0, v[f].find_first_not_of(' '));
      return true;
    case RowStepKind::SubtotalFilter:
      return !endsWithWord(v[s.fields.front()], s.text);
  }
  return true;
}

}  // namespace hx::readers
