/*
 * Loads one accounting-package sheet in three stages: raw rows into `our_recoT`, grouped records
 * into `our_reco`, and from those `aTemp2`. run goes through the prompting route and load takes a
 * path, but both hand the sheet to loadSheet, which does its table work inside one transaction.
 * BooksRowCleaner filters and cleans the raw rows, so the grouping works on cleaned values. The
 * layout's shape picks the grouping: the Tally steps are defined here, the own-record steps are
 * only called. totals_ changes only after a commit, so a load that fails earlier leaves the
 * previous totals in place.
 */
#include "readers/books_reader.h"

#include <cctype>

#include "docno/normaliser.h"
#include "workspace/cleaning_steps.h"
#include "workspace/own_record_loader.h"
#include "workspace/sheet_import.h"
#include "workspace/table_fields.h"
#include "workspace/table_sql.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

// The Tally shape of `our_reco` after its record number: the grouping fields and the sums.
const std::vector<std::string> kTallyRecoColumns{
    "to_GSTIN", "to_SUPP", "to_INVNO", "to_type",  "to_DATE", "to_chk",
    "to_value", "to_REV",  "to_gst",   "to_TAX",   "to_igst", "to_cgst",
    "to_sgst",  "to_Cess", "to_STA",   "to_dtype", "to_bill1"};
const std::vector<std::string> kTallySums{"to_value", "to_gst",  "to_TAX", "to_igst",
                                          "to_cgst",  "to_sgst", "to_Cess"};
// The Tally shape of `aTemp2` after its record number.
const std::vector<std::string> kTallyGridColumns{
    "to_GSTIN", "to_SUPP", "to_INVNO", "to_type", "to_DATE", "to_VALUE",
    "to_REV",   "to_gst",  "to_TAX",   "to_IGST", "to_CGST", "to_SGST",
    "to_CESS",  "to_STA",  "to_dtype", "to_chk",  "to_bill1"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& n : names) {
    // The sizes are compared first because std::equal reads `name` for the whole length of `n`.
    // The casts are needed since tolower is undefined for a negative char.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return true;
  }
  return false;
}

std::vector<Field> fieldsNamed(const std::vector<Field>& from,
                               const std::vector<std::string>& names) {
  // The record number goes first and the names follow in list order, which the INSERT statements
  // rely on. A name that is not found throws before the callers create their table.
  std::vector<Field> out{recnoField()};
  for (const auto& n : names) {
    auto f = findField(from, n);
    if (!f) throw TableError("the books table has no field " + n);
    out.push_back(*f);
  }
  return out;
}

void trimBlanks(std::string& value) {
  const auto first = value.find_first_not_of(' ');
  // A value of blanks alone has no first character to keep, and substr from npos would throw.
  if (first == std::string::npos) {
    value.clear();
    return;
  }
  value = value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// The first `count` characters (not bytes) of `value`.
void keepCharacters(std::string& value, int count) {
  int chars = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the other bytes are
    // counted. With a count of 2, "aéb" is cut at byte 3, where the third character starts,
    // leaving "aé".
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && ++chars > count) {
      value.resize(i);
      return;
    }
  }
}

// One raw row's filters, in the layout's order, then its cleaning. The filters see the values as
// read: a GSTIN behind a non-breaking space fails the GSTIN-start test.
class BooksRowCleaner {
 public:
  // Field positions are looked up once here and then used for each row, so the values must come in
  // the order of `fields`. The layout is held by reference and must outlive the cleaner.
  BooksRowCleaner(const BooksLayout& layout, const std::vector<Field>& fields)
      : layout_(layout),
        gstin_(fieldIndex(fields, "to_gstin")),
        supp_(fieldIndex(fields, "to_supp")),
        invno_(fieldIndex(fields, "to_invno")),
        date_(fieldIndex(fields, "to_date")),
        chk_(fieldIndex(fields, "to_chk")),
        bill1_(fieldIndex(fields, "to_bill1")),
        gstinStart_(layout.route.gstinStart) {
    for (const char* a : {"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"})
      amounts_.push_back(fieldIndex(fields, a));
  }

  // False drops the row. Cleaning changes the values in place, so it waits until the row has
  // passed all its filters.
  bool operator()(std::vector<std::string>& v) {
    for (RowFilter filter : layout_.filters) {
      if (!passes(filter, v)) return false;
    }
    clean(v);
    return true;
  }

 private:
  bool passes(RowFilter filter, const std::vector<std::string>& v) {
    switch (filter) {
      case RowFilter::BlankRow: {
        std::vector<std::string_view> amounts;
        for (auto a : amounts_) amounts.push_back(v[a]);
        return !isBlankRow({v[date_], v[gstin_], v[supp_], v[invno_]}, amounts);
      }
      case RowFilter::BlankGstin:
        return v[gstin_].find_first_not_of(' ') != std::string::npos;
      case RowFilter::GstinStart:
        return gstinStart_.keep(v[gstin_]);
    }
    return true;
  }

  void clean(std::vector<std::string>& v) const {
    removeLeadingNbsp(v[invno_]);
    if (layout_.trimInvno) trimBlanks(v[invno_]);
    // to_bill1 is overwritten with the number and trimmed even where trimInvno is off: " 12 " then
    // stays so in to_invno but gives "12" here.
    v[bill1_] = v[invno_];
    trimBlanks(v[bill1_]);
    std::string& gstin = v[gstin_];
    // The non-breaking space goes before the cut, or it would use up one of the characters that
    // gstinCut keeps.
    removeLeadingNbsp(gstin);
    if (layout_.gstinCut > 0) keepCharacters(gstin, layout_.gstinCut);
    trimBlanks(gstin);
    if (layout_.markerToCapitals) {
      trimBlanks(v[chk_]);
      for (char& c : v[chk_]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (layout_.serialDates) convertSerialDate(v[date_]);
  }

  const BooksLayout& layout_;
  std::size_t gstin_, supp_, invno_, date_, chk_, bill1_;
  std::vector<std::size_t> amounts_;
  GstinStartTest gstinStart_;
};

// Columns A and B as the sheet holds them, before any value is cut to its field's width.
void cleanLineBreaks(std::vector<std::string>& values) {
  for (std::size_t c = 0; c < 2 && c < values.size(); ++c) removeLineBreaks(values[c]);
}

}  // namespace

// A break is removed without a blank in its place, so "AB" and "CD" on two lines become "ABCD".
// Outer blanks go even when the value has no break.
void removeLineBreaks(std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) {
    std::string kept;
    kept.reserve(value.size());
    for (char c : value) {
      if (c != '\r' && c != '\n') kept.push_back(c);
    }
    value = std::move(kept);
  }
  trimBlanks(value);
}

BooksReader::BooksReader(WorkingSet& ws, const BooksLayout& layout, Variant variant,
                         ProgressFn progress)
    : ws_(ws), layout_(layout), variant_(variant), progress_(std::move(progress)) {}

LoadResult BooksReader::run(Prompter& prompter,
                            const std::function<void(const PageTotals&)>& loaded) {
  ReaderRoute route(prompter, layout_.route, variant_);
  return route.run([this](Workbook& book, int sheet) { return loadSheet(book, sheet); },
                   [&] {
                     if (loaded) loaded(totals_);
                   });
}

LoadResult BooksReader::load(const std::string& path, std::string_view sheetAnswer) {
  return loadFromPath(path, sheetAnswer,
                      [this](Workbook& book, int sheet) { return loadSheet(book, sheet); });
}

bool BooksReader::loadSheet(Workbook& book, int sheet) {
  Transaction tx(ws_);
  const auto formats = formatsReaching(layout_.route, book, sheet, layout_.formats);
  // The clean-up works on the sheet the "before" formats reach: the one the workbook opens on.
  const bool lineBreaks =
      layout_.lineBreakCleanup &&
      (layout_.route.formats != FormatTiming::Before || book.activeSheet() == sheet);
  const auto fields = layout_.rawFields();
  const auto lines =
      readCsvRoute(ws_, book, sheet, formats, kOurRecoT, fields, BooksRowCleaner(layout_, fields),
                   progress_, lineBreaks ? SheetValueStep(cleanLineBreaks) : SheetValueStep());
  // Only a sheet with nothing below row 1 counts as empty: rows the filters dropped do not.
  if (lines == 0) return false;
  // Summed over the raw rows before they are grouped, and kept local until the commit.
  const PageTotals totals =
      pageTotals(ws_, kOurRecoT, {"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"});
  if (layout_.shape == BooksShape::Tally) {
    // The order matters: grouping creates `our_reco`, changebill is run on it, and `aTemp2` is
    // copied from it, so the copy comes last.
    groupTallyRecords(ws_, fields);
    docno::invoice::changebill(ws_, kOurReco);
    makeTallyATemp2(ws_);
  } else {
    groupOwnRecords(ws_);
    keyOwnRecords(ws_);
    makeATemp2(ws_);
  }
  tx.commit();
  totals_ = totals;
  return true;
}

void groupTallyRecords(WorkingSet& ws, const std::vector<Field>& rawFields) {
  const auto fields = fieldsNamed(rawFields, kTallyRecoColumns);
  ws.createTable(kOurReco, fields);
  std::vector<std::string> keys;
  std::string select;
  // Each column joins the SELECT in list order, matching the INSERT's fields by position, and
  // those not summed become the grouping keys. Raw rows 3 and 7 with equal keys and to_TAX 100 and
  // 50 make one record numbered 3 with 150.
  for (const auto& c : kTallyRecoColumns) {
    if (contains(kTallySums, c)) {
      select += ", sum(" + sqlName(c) + ")";
    } else {
      select += ", " + sqlName(c);
      keys.push_back(c);
    }
  }
  ws.exec("INSERT INTO our_reco (" + sqlNames(fields) + ") SELECT min(rowid)" + select +
          " FROM our_recoT GROUP BY " + sqlNames(keys) + " ORDER BY " + sqlNames(keys));
  // Done after the grouping, so numbers read as " 12" and "12" remain two records.
  ws.exec("UPDATE our_reco SET to_invno = ltrim(to_invno, ' '), to_gstin = ltrim(to_gstin, ' ')");
}

void makeTallyATemp2(WorkingSet& ws) {
  // The field definitions come from `our_reco` itself, so the copy keeps its types and widths.
  const auto fields = fieldsNamed(ws.fields(kOurReco), kTallyGridColumns);
  ws.createTable(kATemp2, fields);
  ws.exec("INSERT INTO aTemp2 (" + sqlNames(fields) + ") SELECT rowid, " +
          sqlNames(kTallyGridColumns) + " FROM our_reco ORDER BY rowid");
}

}  // namespace hx::readers
