#include "merge/section_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/dates/dates.h"
#include "common/import/cleaning_steps.h"
#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"
#include "merge/gstin.h"

namespace hx::merge {

using import::convertSerialDate;
using import::passesGstinStart;
using import::trimNbspAndBlanks;
namespace {

std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

int fieldIndex(const Section& section, const std::string& name) {
  for (std::size_t i = 0; i < section.fields.size(); ++i)
    if (section.fields[i].name == name) return static_cast<int>(i);
  return -1;
}

// The positions of the fields the row tests look at, found once per read.
struct Positions {
  int anchor, gstin, invno, bill1, gst, tax, igst, cess;
  explicit Positions(const Section& s)
      : anchor(fieldIndex(s, s.anchorField)),
        gstin(fieldIndex(s, s.gstinField)),
        invno(fieldIndex(s, "invno")),
        bill1(fieldIndex(s, "bill1")),
        gst(fieldIndex(s, "gst")),
        tax(fieldIndex(s, "tax")),
        igst(fieldIndex(s, "igst")),
        cess(fieldIndex(s, "cess")) {}
};

// One sheet row as field values: texts as the table will hold them, amounts in paise.
struct RowValues {
  std::vector<std::string> text;
  std::vector<table::Money> amount;

  std::string_view textAt(int i) const {
    return i < 0 ? std::string_view() : std::string_view(text[static_cast<std::size_t>(i)]);
  }
  bool zero(int i) const { return i < 0 || amount[static_cast<std::size_t>(i)] == table::Money(); }
};

// A text in day/month/year order that is a real day becomes that date, dd-mm-yyyy.
std::string dmyIfDate(std::string text) {
  if (auto date = dates::dmyTextDate(text)) return std::move(*date);
  return text;
}

std::string cellText(const sheet::Cell& cell, const SheetField& field, bool date1904) {
  switch (field.kind) {
    case FieldKind::Text:
      return sheet::displayText(cell, sheet::ColumnFormat::Text, date1904);
    case FieldKind::Date: {
      std::string text = sheet::displayText(cell, sheet::ColumnFormat::Dmy, date1904);
      return cell.kind == sheet::CellKind::Text ? dmyIfDate(std::move(text)) : text;
    }
    case FieldKind::SerialDate: {
      std::string text = sheet::displayText(cell, sheet::ColumnFormat::Dmy, date1904);
      if (cell.kind != sheet::CellKind::Text) return text;
      convertSerialDate(text);
      return dmyIfDate(std::move(text));
    }
    case FieldKind::Amount:
      break;
  }
  return {};
}

table::Money cellAmount(const sheet::Cell& cell) {
  if (cell.kind == sheet::CellKind::Number) return table::Money::fromDouble(cell.number);
  if (cell.kind == sheet::CellKind::Text) return table::Money::parseOrZero(cell.text);
  return table::Money();
}

void readValues(const sheet::SheetRow& row, const Section& section, const Positions& at,
                bool date1904, RowValues& out) {
  static const sheet::Cell kEmpty;
  const std::size_t n = section.fields.size();
  out.text.assign(n, std::string());
  out.amount.assign(n, table::Money());
  for (std::size_t i = 0; i < n; ++i) {
    const SheetField& field = section.fields[i];
    const sheet::Cell& cell = i < row.cells.size() ? row.cells[i] : kEmpty;
    if (field.kind == FieldKind::Amount) {
      out.amount[i] = cellAmount(cell);
      // The rate as the sheet shows it: "-" and an empty cell tell a non-note row.
      if (static_cast<int>(i) == at.gst) out.text[i] = trimmedBlanks(sheet::displayText(cell));
      continue;
    }
    std::string text = cellText(cell, field, date1904);
    if (static_cast<int>(i) == at.invno && section.trimInvno) trimNbspAndBlanks(text);
    out.text[i] = table::WorkingSet::fitText(text, field.width);
  }
  if (section.billFromInvno && at.bill1 >= 0 && at.invno >= 0) {
    out.text[static_cast<std::size_t>(at.bill1)] = std::string(trimmedBlanks(out.textAt(at.invno)));
  }
}

bool isAnchor(const Section& section, std::string_view value) {
  if (section.anchorShape == AnchorShape::Gstin) return hasGstinShape(value);
  return dates::parseDmy(trimmedBlanks(value)).has_value();
}

bool dropped(RowFilter filter, const RowValues& v, const Positions& at) {
  const std::string_view gstin = trimmedBlanks(v.textAt(at.gstin));
  switch (filter) {
    case RowFilter::None:
      return false;
    case RowFilter::InvnoEndsTotal:
      return trimmedBlanks(v.textAt(at.invno)).ends_with("Total");
    case RowFilter::AmountsZero:
      return v.zero(at.tax) && v.zero(at.igst) && v.zero(at.cess);
    case RowFilter::DashGstin:
      return gstin == "-";
    case RowFilter::RateDashOrBlank: {
      const std::string_view rate = v.textAt(at.gst);
      return rate.empty() || rate == "-";
    }
  }
  return false;
}

// The GSTIN rule, decided on the first row that the filters leave.
class GstinRuleTest {
 public:
  explicit GstinRuleTest(GstinRule rule) : rule_(rule) {}
  bool keep(std::string_view gstin) {
    if (rule_ == GstinRule::None) return true;
    if (!decided_) {
      decided_ = true;
      const bool is15 = characters(trimmedBlanks(gstin)) == 15;
      testing_ = rule_ == GstinRule::UnlessFirstIs15 ? !is15 : is15 && !passesGstinStart(gstin);
    }
    return !testing_ || passesGstinStart(gstin);
  }

 private:
  GstinRule rule_;
  bool decided_ = false;
  bool testing_ = false;
};

// The row's values packed in field order, joined by '\0'.
std::string packedRow(const Section& section, const RowValues& v) {
  std::string packed;
  for (std::size_t i = 0; i < section.fields.size(); ++i) {
    if (i > 0) packed += '\0';
    if (section.fields[i].kind == FieldKind::Amount) {
      packed += std::to_string(v.amount[i].paise());
    } else {
      packed += v.text[i];
    }
  }
  return packed;
}

// Each field's value of a packed row, in field order.
template <typename Fn>
void forEachPacked(const Section& section, std::string_view packed, Fn&& take) {
  for (const SheetField& field : section.fields) {
    const std::size_t end = std::min(packed.find('\0'), packed.size());
    take(field, packed.substr(0, end));
    packed.remove_prefix(std::min(end + 1, packed.size()));
  }
}

std::int64_t paiseOf(std::string_view value) {
  std::int64_t paise = 0;
  std::from_chars(value.data(), value.data() + value.size(), paise);
  return paise;
}

std::vector<table::CellValue> unpackedRow(const Section& section, std::string_view packed) {
  std::vector<table::CellValue> row;
  row.reserve(section.fields.size());
  forEachPacked(section, packed, [&](const SheetField& field, std::string_view value) {
    if (field.kind == FieldKind::Amount) {
      row.emplace_back(paiseOf(value));
    } else {
      row.emplace_back(std::string(value));
    }
  });
  return row;
}

bool isBlank(std::string_view value) {
  std::string text(value);
  trimNbspAndBlanks(text);
  return text.empty();
}

bool holdsValue(const sheet::SheetRow& row) {
  return std::ranges::any_of(row.cells, [](const sheet::Cell& c) {
    return c.kind != sheet::CellKind::Empty &&
           (c.kind != sheet::CellKind::Text || !isBlank(c.text));
  });
}

bool sameSheetName(std::string_view a, std::string_view b) {
  return text::equalsNoCase(trimmedBlanks(a), trimmedBlanks(b));
}

// The position of the section's sheet, found by its name (letter case and surrounding blanks
// aside), so a deleted or added sheet shifts no section onto another's rows. When none has the
// name, throws naming the sheet that stands at the section's position (kept in `found`).
int sectionSheet(const Section& section, const sheet::Workbook& book, std::string& found) {
  const std::vector<std::string> names = book.sheetNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (sameSheetName(names[i], section.sheetName)) return static_cast<int>(i) + 1;
  const std::string wanted = "No sheet is named \"" + section.sheetName + "\": ";
  if (section.sheet > static_cast<int>(names.size()))
    throw sheet::SheetError(wanted + "the workbook has no sheet " + std::to_string(section.sheet) +
                            ".");
  found = names[static_cast<std::size_t>(section.sheet - 1)];
  throw sheet::SheetError(wanted + "sheet " + std::to_string(section.sheet) + " is \"" + found +
                          "\".");
}

}  // namespace

std::vector<table::Field> sectionFields(const Section& section) {
  std::vector<table::Field> fields;
  for (const SheetField& f : section.fields) {
    if (f.kind == FieldKind::Amount) {
      fields.push_back(table::Field::number(f.name, 15, 2));
    } else if (f.name == "com") {
      fields.push_back(table::Field::nullableText(f.name, f.width));
    } else {
      fields.push_back(table::Field::text(f.name, f.width));
    }
  }
  return fields;
}

void createSectionTable(table::WorkingSet& ws, const Section& section) {
  ws.createTable(section.table, sectionFields(section));
}

std::vector<std::string> packedTexts(const Section& section, std::string_view packed) {
  std::vector<std::string> texts;
  texts.reserve(section.fields.size());
  forEachPacked(section, packed, [&](const SheetField& field, std::string_view value) {
    if (field.kind == FieldKind::Amount) {
      texts.push_back(table::Money::fromPaise(paiseOf(value)).format(2));
    } else {
      texts.push_back(table::WorkingSet::fitText(value, field.width));
    }
  });
  return texts;
}

SectionRows readSection(const Section& section, sheet::Workbook& book) {
  SectionRows result;
  try {
    const int position = sectionSheet(section, book, result.sheetFound);
    const bool date1904 = book.date1904();
    const Positions at(section);
    RowValues values;
    GstinRuleTest rule(section.gstinRule);
    bool anyRow = false;
    bool inData = false;
    book.readRows(position, [&](const sheet::SheetRow& row) {
      if (row.number < 2) return true;  // the sheet's first row is its title
      anyRow = true;
      readValues(row, section, at, date1904, values);
      // Rows that go without being data are counted from the first data row on, empty ones aside.
      const auto counts = [&] { return row.number >= section.firstDataRow && holdsValue(row); };
      if (!inData && !isAnchor(section, values.textAt(at.anchor))) {
        if (counts()) ++(isBlank(values.textAt(at.anchor)) ? result.blankKey : result.unrecognised);
        return true;
      }
      inData = true;
      for (RowFilter f : section.filters)
        if (dropped(f, values, at)) return true;
      if (isBlank(values.textAt(at.anchor))) {
        result.blankKey += counts();
        return true;
      }
      if (!rule.keep(values.textAt(at.gstin))) return true;
      result.rows.push_back(packedRow(section, values));
      return true;
    });
    if (!anyRow) result.status = ReadStatus::Empty;
  } catch (const std::exception& e) {
    result = {.status = ReadStatus::Failed,
              .error = e.what(),
              .sheetFound = std::move(result.sheetFound),
              .rows = {}};
  }
  return result;
}

MonthRead appendRows(table::WorkingSet& ws, const Section& section, const SectionRows& rows) {
  if (rows.status == ReadStatus::Failed)
    return {.status = ReadStatus::Failed, .rows = 0, .error = rows.error};
  try {
    table::WorkingSet::Inserter inserter(ws, section.table);
    for (const std::string& packed : rows.rows) inserter.add(unpackedRow(section, packed));
    inserter.finish();
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .rows = 0, .error = e.what()};
  }
  return {.status = rows.status, .rows = static_cast<std::int64_t>(rows.rows.size()), .error = {}};
}

MonthRead readMonth(table::WorkingSet& ws, const Section& section, const std::string& path) {
  try {
    const auto book = sheet::Workbook::open(path);
    return appendRows(ws, section, readSection(section, *book));
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .rows = 0, .error = e.what()};
  }
}

}  // namespace hx::merge
