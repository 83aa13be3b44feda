/*
 * Builds the books-against-portal summary in two stages. First totsumary1 or totsumary writes four
 * small total tables, by SQL or from sums a TotalSummaryPass already holds; then sheet05 reads
 * them back, so one of the two has to run before it. The Blocks class lays the six blocks
 * downwards with a single row cursor, row_, which each block leaves on the title row of the next.
 * Amounts stay whole paise until a cell is written, so sums and differences are exact.
 */
#include "workbooks/total_summary.h"

#include <array>

#include "workbooks/messages.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"

namespace hx::workbooks {
namespace {

using Sums = std::array<std::int64_t, 5>;  // taxable, IGST, CGST, SGST, cess in paise

// One total table: the five sums of `prefix`-named amounts over the rows of `source` that `where`
// takes, labelled `parti`; no row when none is taken.
void makeTotalTable(table::WorkingSet& ws, const std::string& table, const char* parti,
                    const std::string& source, const std::string& prefix,
                    const std::string& where = {}) {
  // sum() over nulls alone is null, so coalesce turns it into 0. The aggregate gives one row even
  // for an empty source, which is why the outer query tests n and leaves the table empty then.
  std::string sums;
  for (const char* a : {"tax", "igst", "cgst", "sgst", "cess"}) {
    sums += ", coalesce(sum(" + prefix + a + "), 0) AS to_" + a;
  }
  ws.dropTable(table);
  ws.exec("CREATE TABLE " + table::WorkingSet::quote(table) +
              " AS SELECT parti, to_tax, to_igst, " +
              "to_cgst, to_sgst, to_cess FROM (SELECT ? AS parti, count(*) AS n" + sums + " FROM " +
              table::WorkingSet::quote(source) + (where.empty() ? "" : " WHERE " + where) +
              ") WHERE n > 0",
          {std::string(parti)});
}

// The same table from a total gathered elsewhere: the books side (`side` 0) or the portal side
// (1) of its sums, the row count deciding whether there is a row.
void makeTotalTableOf(table::WorkingSet& ws, const std::string& table, const char* parti,
                      const RowsTotal& total, std::size_t side) {
  const char* const amounts[] = {"tax", "igst", "cgst", "sgst", "cess"};
  // The values follow the order of the question marks: label, row count, then the five sums. For
  // IGST (i = 1) on the portal side the index is 2 * 1 + 1 = 3.
  std::vector<table::SqlValue> values{std::string(parti), total.rows};
  std::string sums;
  for (std::size_t i = 0; i < std::size(amounts); ++i) {
    sums += std::string(", ? AS to_") + amounts[i];
    values.emplace_back(total.sums[2 * i + side]);  // books and portal stand in turn
  }
  ws.dropTable(table);
  ws.exec("CREATE TABLE " + table::WorkingSet::quote(table) +
              " AS SELECT parti, to_tax, to_igst, to_cgst, to_sgst, to_cess FROM (SELECT ? AS " +
              "parti, ? AS n" + sums + ") WHERE n > 0",
          values);
}

// Both sides' tables of RECON3's rows that `where` takes, from `total` when the pass gathered it.
void recon3Totals(table::WorkingSet& ws, const char* book, const char* portal,
                  const std::string& where, const std::optional<RowsTotal>& total) {
  if (total) {
    makeTotalTableOf(ws, book, msg::kAsPerBooks, *total, 0);
    makeTotalTableOf(ws, portal, msg::kAsPerPortal, *total, 1);
  } else {
    makeTotalTable(ws, book, msg::kAsPerBooks, workspace::kRecon3, "to_", where);
    makeTotalTable(ws, portal, msg::kAsPerPortal, workspace::kRecon3, "", where);
  }
}

void reverseChargeTotals(table::WorkingSet& ws, const TotalSummaryPass* pass) {
  recon3Totals(ws, kAsBook1, kAsPortal1, kReverseChargeRows,
               pass ? pass->reverseChargeRows() : std::nullopt);
}

// One letter only, so the column must lie in 0 to 25; the widest block ends at 10, K.
std::string letter(int column) { return std::string(1, static_cast<char>('A' + column)); }

double rupees(std::int64_t paise) { return table::Money::fromPaise(paise).toDouble(); }

// Lays the sheet out row by row.
class Blocks {
 public:
  explicit Blocks(const table::WorkingSet& ws) : ws_(ws) { d_.name = msg::kTotalSummary; }

  // Moves the description out, so it has to be the last call on the object.
  SheetDescription finish() { return std::move(d_); }

  // Blocks 1 and 2: title, headings, the two total rows that exist, the difference row.
  void totals(const char* title, const char* books, const char* portal, bool setWidths) {
    // In the first block the title is in row 3, the headings in row 5, the totals in 6 and 7, the
    // difference in 8, and the cursor ends at 12. Without one of the totals everything below it
    // moves up a row.
    this->title(title, "G");
    if (setWidths) {
      row_ += 2;
      d_.widths = {{"A:A", 30}, {"B:K", 15}};
    } else {
      row_ += 1;
    }
    const char* headings[] = {"Particulars", "Taxable Value", "IGST",     "CGST",
                              "SGST",        "CESS",          "Total Tax"};
    for (int c = 0; c < 7; ++c) text(c, headings[c]);
    styleRow("G", look::kBand);
    Sums difference{};
    // Books count as plus and portal as minus: 1000 against 900 leaves 100, and 900 against 1000
    // leaves -100. A side without a row counts as zero, so the difference is then the other side's
    // whole amount, negated for the portal.
    for (const auto& [table, sign] : {std::pair{books, 1}, std::pair{portal, -1}}) {
      const auto sums = totalRow(table);
      if (!sums) continue;
      for (std::size_t i = 0; i < 5; ++i) difference[i] += sign * (*sums)[i];
    }
    ++row_;
    text(0, msg::kDiffer);
    amounts(difference);
    styleRow("G", look::kBorder2);
    row_ += 4;
  }

  // Blocks 3 to 6: title, the two heading rows, one row per comment, the Total row.
  void groups(const char* title, const std::vector<CommentTotal>& rows) {
    this->title(title, "K");
    ++row_;
    // Each amount takes two columns, books left and portal right, so its caption is merged over
    // both: B:C, D:E and so on to J:K.
    for (const char* m : {"B", "D", "F", "H", "J"}) {
      const std::string next(1, static_cast<char>(m[0] + 1));
      d_.merges.push_back(rangeAt(m, next, row_));
    }
    const std::pair<int, const char*> captions[] = {{0, "Particulars"}, {1, "Taxable Value"},
                                                    {3, "IGST"},        {5, "CGST"},
                                                    {7, "SGST"},        {9, "CESS"}};
    for (const auto& [c, caption] : captions) text(c, caption);
    styleRow("K", look::kBand);
    ++row_;
    const char* sides[] = {"Books Record", "Govt. Portal", "Books Record", "Govt. Record",
                           "Books Record", "Govt.Record",  "Books Record", "Govt.Record",
                           "Books Record", "Govt.Record"};
    for (int c = 0; c < 10; ++c) text(c + 1, sides[c]);
    styleRow("K", look::kSubHeading);
    d_.heights.push_back({rangeAt("A", "A", row_), 30});
    // Added up in paise beside the rows; with no rows the block still gets its Total row, all
    // zeros.
    std::array<std::int64_t, 10> total{};
    for (const CommentTotal& r : rows) {
      ++row_;
      text(0, r.comment);
      for (std::size_t i = 0; i < r.sums.size(); ++i) {
        total[i] += r.sums[i];
        number(static_cast<int>(i) + 1, rupees(r.sums[i]));
      }
    }
    ++row_;
    text(0, msg::kTotalsLabel);
    for (int i = 0; i < 10; ++i) number(i + 1, rupees(total[static_cast<std::size_t>(i)]));
    styleRow("K", look::kBorder2);
    row_ += 4;
  }

 private:
  void title(const char* text, const char* last) {
    // this-> is needed because the parameter hides the method of the same name.
    this->text(0, text);
    d_.looks.push_back({rangeAt("A", "A", row_), look::kTitlePlace});
    d_.looks.push_back({rangeAt("A", last, row_), look::kBlockTitle});
  }

  // A total table's row, when the table has one: label, five sums, total tax.
  std::optional<Sums> totalRow(const char* table) {
    std::optional<Sums> sums;
    std::string label;
    ws_.query(std::string("SELECT parti, to_tax, to_igst, to_cgst, to_sgst, to_cess FROM ") +
                  table::WorkingSet::quote(table),
              {}, [&](const table::Row& r) {
                label = r.text(0);
                sums.emplace();
                for (int i = 0; i < 5; ++i) (*sums)[static_cast<std::size_t>(i)] = r.integer(i + 1);
                return false;
              });
    if (!sums) return sums;
    // The cursor moves only once a row is known to exist, so an empty table leaves no gap in the
    // sheet.
    ++row_;
    while (!label.empty() && label.back() == ' ') label.pop_back();
    text(0, label);
    amounts(*sums);
    return sums;
  }

  // B to F the five sums, G the four taxes together.
  void amounts(const Sums& s) {
    for (int i = 0; i < 5; ++i) number(i + 1, rupees(s[static_cast<std::size_t>(i)]));
    // The taxable value, s[0], is no tax and stays out: CGST 90 and SGST 90 on 1000 give 180.
    number(6, rupees(s[1] + s[2] + s[3] + s[4]));
  }

  void text(int column, std::string value) {
    d_.texts.push_back({letter(column) + std::to_string(row_), std::move(value)});
  }
  void number(int column, double value) {
    d_.numbers.push_back({letter(column) + std::to_string(row_), value});
  }
  void styleRow(const char* last, const xlsx::Look& l) {
    d_.looks.push_back({rangeAt("A", last, row_), l});
  }

  const table::WorkingSet& ws_;
  SheetDescription d_;
  // The 1-based row being written, starting at the first block's title.
  int row_ = 3;
};

}  // namespace

void totsumary1(table::WorkingSet& ws, const TotalSummaryPass* pass) {
  table::Transaction t(ws);
  makeTotalTable(ws, kAsBook, msg::kAsPerBooks, "aTemp2", "to_");
  makeTotalTable(ws, kAsPortal, msg::kAsPerPortal, "aTemp1", "");
  reverseChargeTotals(ws, pass);
  t.commit();
}

void totsumary(table::WorkingSet& ws, const TotalSummaryPass* pass) {
  table::Transaction t(ws);
  // An empty condition takes every row of RECON3, which matches what allRows() gathers.
  recon3Totals(ws, kAsBook, kAsPortal, {}, pass ? pass->allRows() : std::nullopt);
  reverseChargeTotals(ws, pass);
  t.commit();
}

SheetDescription sheet05(const table::WorkingSet& ws, import::Variant variant,
                         const TotalSummaryPass* pass) {
  Blocks b(ws);
  b.totals(msg::kBulkSummaryTitle, kAsBook, kAsPortal, true);
  b.totals(msg::kReverseSummaryTitle, kAsBook1, kAsPortal1, false);
  const std::vector<CommentBlock> blocks = commentBlocks(variant);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::optional<std::vector<CommentTotal>> rows;
    // The index picks the pass's block by position, so the pass must have been built from the same
    // commentBlocks list, in the same order. Without a pass, or when it withholds its rows, this
    // block is queried.
    if (pass) rows = pass->rows(i);
    b.groups(blocks[i].title, rows ? *rows : commentTotalsInSql(ws, blocks[i]));
  }
  return b.finish();
}

}  // namespace hx::workbooks
