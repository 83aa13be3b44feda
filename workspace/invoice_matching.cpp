#include "workspace/invoice_matching.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/import/table_fields.h"
#include "workspace/invoice_join.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"

namespace hx::workspace {
namespace {

constexpr const char* kPortalGrid = "aTemp1";
constexpr const char* kBooksGrid = "aTemp2";
constexpr const char* kRecon4 = "recon4";

// What sets `recontally` apart from `reconci`.
struct MethodTraits {
  bool distinctJoin;      // identical joined rows come out once
  bool revDefaultsToN;    // a null or blank reverse-charge flag becomes "N"
  bool statusCapitals;    // `sta` in capitals
  bool supplierCapitals;  // `supp` in capitals in RECON2 and RECON3
};
constexpr MethodTraits kReconciTraits{.distinctJoin = false,
                                      .revDefaultsToN = false,
                                      .statusCapitals = false,
                                      .supplierCapitals = false};
constexpr MethodTraits kRecontallyTraits{
    .distinctJoin = true, .revDefaultsToN = true, .statusCapitals = true, .supplierCapitals = true};

const MethodTraits& traitsOf(MatchMethod method) {
  return method == MatchMethod::Recontally ? kRecontallyTraits : kReconciTraits;
}

enum class Side { Portal, Books };

// A column of the joined table, the grid-table column it is filled from and its type when that
// grid table carries no field list.
struct JoinedColumn {
  std::string name;
  Side side;
  std::string source;
  table::Field fallback;
};

table::Field textField(const char* name, int width) {
  return table::Field::nullableText(name, width);
}
table::Field amountField(const char* name, int width = 15) {
  return {name, table::FieldType::Number, width, 2, true};
}

// The 35 joined columns in order; `rec` follows them. The differences start as copies of the books
// amounts, `mbill1` and `mbill2` as copies of the two document numbers.
const std::vector<JoinedColumn>& joinedColumns() {
  static const std::vector<JoinedColumn> columns{
      {"gstin", Side::Portal, "gstin", textField("gstin", 20)},
      {"supp", Side::Portal, "supp", textField("supp", 50)},
      {"invno", Side::Portal, "invno", textField("invno", 25)},
      {"type", Side::Portal, "type", textField("type", 1)},
      {"date", Side::Portal, "date", textField("date", 12)},
      {"value", Side::Portal, "value", amountField("value")},
      {"rev", Side::Portal, "rev", textField("rev", 1)},
      {"gst", Side::Portal, "gst", amountField("gst", 5)},
      {"tax", Side::Portal, "tax", amountField("tax")},
      {"igst", Side::Portal, "igst", amountField("igst")},
      {"sgst", Side::Portal, "sgst", amountField("sgst")},
      {"cgst", Side::Portal, "cgst", amountField("cgst")},
      {"cess", Side::Portal, "cess", amountField("cess")},
      {"sta", Side::Portal, "sta", textField("sta", 15)},
      {"filedt", Side::Portal, "filedt", textField("filedt", 20)},
      {"to_gstin", Side::Books, "to_gstin", textField("to_gstin", 20)},
      {"to_supp", Side::Books, "to_supp", textField("to_supp", 50)},
      {"to_invno", Side::Books, "to_invno", textField("to_invno", 25)},
      {"to_date", Side::Books, "to_date", textField("to_date", 20)},
      {"to_tax", Side::Books, "to_tax", amountField("to_tax")},
      {"to_igst", Side::Books, "to_igst", amountField("to_igst")},
      {"to_cgst", Side::Books, "to_cgst", amountField("to_cgst")},
      {"to_sgst", Side::Books, "to_sgst", amountField("to_sgst")},
      {"to_cess", Side::Books, "to_cess", amountField("to_cess")},
      {"com", Side::Portal, "com", textField("com", 150)},
      {"dif_tax", Side::Books, "to_tax", amountField("dif_tax")},
      {"dif_igst", Side::Books, "to_igst", amountField("dif_igst")},
      {"dif_cgst", Side::Books, "to_cgst", amountField("dif_cgst")},
      {"dif_sgst", Side::Books, "to_sgst", amountField("dif_sgst")},
      {"dif_cess", Side::Books, "to_cess", amountField("dif_cess")},
      {"mbill1", Side::Portal, "invno", textField("mbill1", 25)},
      {"mbill2", Side::Books, "to_invno", textField("mbill2", 25)},
      {"bill1", Side::Portal, "bill1", textField("bill1", 25)},
      {"to_bill1", Side::Books, "to_bill1", textField("to_bill1", 25)},
      {"to_chk", Side::Books, "to_chk", textField("to_chk", 5)},
  };
  return columns;
}

// Groups of joined rows that agree in these columns are listed in `curDupli`.
const std::vector<std::string> kDuplicateColumns{
    "gstin",   "invno",    "supp",   "type",   "date",  "value",    "rev",    "gst",
    "tax",     "igst",     "sgst",   "cgst",   "cess",  "sta",      "filedt", "to_gstin",
    "to_supp", "to_invno", "mbill1", "mbill2", "bill1", "to_bill1", "to_chk"};

// Every joined column but `to_date` and `rec`: rows agreeing in all of them are repeated pairs.
const std::vector<std::string> kRemovalColumns{
    "gstin",    "invno",    "supp",    "type",     "date",     "value",    "rev",
    "gst",      "tax",      "igst",    "sgst",     "cgst",     "cess",     "sta",
    "filedt",   "to_gstin", "to_supp", "to_invno", "to_tax",   "to_igst",  "to_cgst",
    "to_sgst",  "to_cess",  "com",     "dif_tax",  "dif_igst", "dif_cgst", "dif_sgst",
    "dif_cess", "mbill1",   "mbill2",  "bill1",    "to_bill1", "to_chk"};

// The field list of the joined table, typed as its grid-table sources are.
std::vector<table::Field> joinedFields(const table::WorkingSet& ws) {
  std::vector<table::Field> fields;
  for (const JoinedColumn& c : joinedColumns()) {
    const auto& source = ws.fields(c.side == Side::Portal ? kPortalGrid : kBooksGrid);
    table::Field f = import::findField(source, c.source).value_or(c.fallback);
    f.name = c.name;
    f.nullable = true;
    fields.push_back(std::move(f));
  }
  fields.push_back(table::Field::number("rec", 10, 0));
  return fields;
}

std::vector<table::Field> fieldsNamed(const std::vector<table::Field>& all,
                                      const std::vector<std::string>& names) {
  std::vector<table::Field> out;
  for (const std::string& n : names) out.push_back(*import::findField(all, n));
  return out;
}

// Under the join on GSTIN and match key alone, the join itself marks the pairs that may belong to a
// group of alike rows (see findRepeatCandidates).
bool marksSharedRows(const MatchOptions& options) {
  return !options.exactInvno && !options.exactDate;
}

// Rows without GSTIN, date and number leave the grid tables themselves.
void removeBlankRows(table::WorkingSet& ws, const BlankRows& blanks) {
  const auto remove = [&](const char* grid, const std::vector<std::int64_t>& rowids) {
    if (rowids.empty()) return;
    std::string list = "[";
    for (std::int64_t id : rowids) list += (list.size() > 1 ? "," : "") + std::to_string(id);
    ws.exec(std::string("DELETE FROM ") + grid + " WHERE rowid IN (SELECT value FROM json_each(?))",
            {list + "]"});
  };
  remove(kPortalGrid, blanks.portal);
  remove(kBooksGrid, blanks.books);
}

// The full outer join of portal and books rows on the trimmed GSTINs, match keys or numbers and,
// with "Exact Date", dates (see invoice_join.h); the rows blank in GSTIN, date and number leave
// the grid tables. `recon4` holds one row per joined pair: `rec`, its row id, numbers the pairs in
// join order; `portal` and `books` are the row ids of its two rows (null for the side without
// partner). The joined columns are read through these ids (see joinedRows), so the wide rows are
// written once, into `recon`.
void writeJoinedPairs(table::WorkingSet& ws, const MatchOptions& options) {
  ws.exec(
      "CREATE TABLE recon4 (rec INTEGER PRIMARY KEY, portal INTEGER, books INTEGER, "
      "repeats INTEGER NOT NULL DEFAULT 0)");
  const JoinKeys keys{.portalKey = options.exactInvno ? "invno" : "bill1",
                      .booksKey = options.exactInvno ? "to_invno" : "to_bill1",
                      .withDate = options.exactDate,
                      .groupAlone = marksSharedRows(options)};
  const bool markShared = keys.groupAlone;
  // A few hundred pairs to a statement: one statement per pair would cost more than the join.
  table::WorkingSet::Inserter writer(ws, kRecon4, {"portal", "books", "repeats"}, 256);
  const auto rowid = [](std::int64_t id) {
    return id == 0 ? table::SqlValue{} : table::SqlValue{id};
  };
  const BlankRows blanks = joinPortalAndBooks(ws, keys, [&](const JoinedPair& p) {
    writer.addValues({rowid(p.portal), rowid(p.books), std::int64_t{markShared && p.shared}});
  });
  writer.finish();
  removeBlankRows(ws, blanks);
}

// The joined rows of `recon4` (those `where` picks) with the 35 joined columns and `rec`. A
// unary plus leaves each column without affinity, as the columns of a table made by the join.
std::string joinedRows(const std::string& where = {}) {
  std::string select = "SELECT ";
  for (const JoinedColumn& c : joinedColumns()) {
    select += std::string("+") + (c.side == Side::Portal ? "a." : "b.") + c.source + " AS " +
              c.name + ", ";
  }
  return select +
         "r.rec AS rec FROM recon4 AS r LEFT JOIN aTemp1 AS a ON a.rowid = r.portal "
         "LEFT JOIN aTemp2 AS b ON b.rowid = r.books" +
         (where.empty() ? "" : " WHERE " + where);
}

// The `rec` of every joined row of `rows` that shares both GSTINs and both match keys with another.
std::string sharingKeys(const std::string& rows) {
  return "SELECT value FROM (SELECT json_group_array(rec) AS recs FROM (" + rows +
         ") GROUP BY gstin, bill1, to_gstin, to_bill1 HAVING count(*) > 1), json_each(recs)";
}

// The joined rows that can belong to a group of alike rows are marked in `repeats`; the groups
// are then sorted out among these few rows instead of among all. Every group compares both GSTINs
// and both match keys. Under the join on GSTIN and match key alone, two pairs that agree in these
// share their portal row or their books row (the portal row of one pairs with the books row of
// the other), or both lack a partner: the join marked these. Under the other joins all rows are
// grouped by the four.
void findRepeatCandidates(table::WorkingSet& ws, const MatchOptions& options) {
  if (marksSharedRows(options)) return;
  ws.exec("UPDATE recon4 SET repeats = 1 WHERE rec IN (" + sharingKeys(joinedRows()) + ")");
}

constexpr const char* kRepeats = "r.repeats = 1";

// `recontally` only: of joined rows alike in all 35 columns only the first stays; the pairs
// left are numbered afresh, in their order.
void keepDistinctRows(table::WorkingSet& ws) {
  std::string cols;
  for (const JoinedColumn& c : joinedColumns()) cols += (cols.empty() ? "" : ", ") + c.name;
  ws.exec(
      "DELETE FROM recon4 WHERE rec IN (SELECT rec FROM (SELECT rec, row_number() OVER "
      "(PARTITION BY " +
      cols + " ORDER BY rec) AS n FROM (" + joinedRows(kRepeats) + ")) WHERE n > 1)");
  ws.exec(
      "CREATE TEMP TABLE recon4_kept AS SELECT portal, books, repeats FROM recon4 ORDER BY rec");
  ws.exec("DELETE FROM recon4");
  ws.exec(
      "INSERT INTO recon4 (portal, books, repeats) SELECT portal, books, repeats FROM "
      "temp.recon4_kept ORDER BY rowid");
  ws.exec("DROP TABLE temp.recon4_kept");
}

// The duplicate list: one row per group of two or more joined rows alike in the duplicate
// columns.
void listDuplicates(table::WorkingSet& ws, const std::vector<table::Field>& joined) {
  const std::string cols = import::columnList(kDuplicateColumns);
  ws.exec("CREATE TABLE curDupli AS SELECT " + cols + " FROM (" + joinedRows(kRepeats) +
          ") GROUP BY " + cols + " HAVING count(*) > 1");
  ws.describe(kCurDupli, fieldsNamed(joined, kDuplicateColumns));
}

// Repeated pairs: of each group the highest-numbered row goes, one per group.
// A null equals nothing, so a group with a null in any compared column loses no row.
void removeRepeatedPairs(table::WorkingSet& ws, const std::vector<table::Field>& joined) {
  const std::string cols = import::columnList(kRemovalColumns);
  ws.exec("CREATE TABLE curABC AS SELECT " + cols + " FROM (" + joinedRows(kRepeats) +
          ") GROUP BY " + cols + " HAVING count(*) > 1");
  ws.describe(kCurAbc, fieldsNamed(joined, kRemovalColumns));
  std::string noNull;
  for (const std::string& c : kRemovalColumns) {
    noNull += std::string(noNull.empty() ? "" : " AND ") + c + " IS NOT NULL";
  }
  ws.exec("DELETE FROM recon4 WHERE rec IN (SELECT max(rec) FROM (" + joinedRows(kRepeats) +
          ") WHERE " + noNull + " GROUP BY " + cols + " HAVING count(*) > 1)");
}

// Values bound to one statement, each written into the SQL as ?N.
class Params {
 public:
  std::string add(table::SqlValue v) {
    values_.push_back(std::move(v));
    return "?" + std::to_string(values_.size());
  }
  const std::vector<table::SqlValue>& values() const { return values_; }

 private:
  std::vector<table::SqlValue> values_;
};

// What one step makes of some columns of a row: column -> SQL over the row as the step finds it.
using Rewrite = std::map<std::string, std::string>;

// The rows of `inner` after one step: every column as it was, or as `step` rewrites it.
std::string applyStep(const std::string& inner, const Rewrite& step) {
  if (step.empty()) return inner;
  std::string cols;
  for (const JoinedColumn& c : joinedColumns()) {
    auto it = step.find(c.name);
    cols += (it == step.end() ? c.name : it->second + " AS " + c.name) + ", ";
  }
  return "SELECT " + cols + "rec FROM (" + inner + ")";
}

const char* const kPairs[] = {"tax", "igst", "cgst", "sgst", "cess"};

// `recontally` only: a row without reverse-charge flag reads "N".
Rewrite flagWithoutPortal(const MethodTraits& traits) {
  if (!traits.revDefaultsToN) return {};
  return {{"rev", "CASE WHEN rev IS NULL OR trim(rev) = '' THEN 'N' ELSE rev END"}};
}

// The ten amounts of the side without partner count as zero; value and rate stay null.
Rewrite zeroAmounts() {
  Rewrite out;
  for (const std::string p : kPairs) {
    out[p] = "coalesce(" + p + ", 0)";
    out["to_" + p] = "coalesce(to_" + p + ", 0)";
  }
  return out;
}

// `recontally` only: the filing status in capitals.
Rewrite statusInCapitals(const MethodTraits& traits) {
  if (!traits.statusCapitals) return {};
  return {{"sta", "upper(sta)"}};
}

// Each difference is the portal amount less the books amount, unsigned, both amounts in paise
// rounded to `decimals` (0 or 2) first, halves away from zero. The registered function takes the
// two amounts once, which keeps the comment rules that reread the differences cheap.
Rewrite differences(int decimals) {
  Rewrite out;
  for (const std::string p : kPairs) {
    out["dif_" + p] = decimals == 2 ? "abs(" + p + " - to_" + p + ")"
                                    : "roundeddiff(" + p + ", to_" + p + ", 2, 0)";
  }
  return out;
}

// Document numbers without their leading blanks, as the workbooks show them.
Rewrite numbersWithoutLeadingBlanks() {
  return {{"invno", "ltrim(invno)"}, {"to_invno", "ltrim(to_invno)"}};
}

// A comment rule: where `test` holds, `com` becomes `comment`. `:t` in a test is the tolerance.
struct CommentRule {
  std::string test;
  std::string_view comment;
};

// The comment rules in their order (the party of a books-only row is filled apart, see below). A
// difference names the row only when it lies above the tolerance, so a row is named after a
// difference that matters, not after one the tolerance forgives. The Matched rule reads the
// GSTIN as the party fill leaves it.
std::vector<CommentRule> commentRules(import::Variant variant) {
  return {{"dif_tax > :t", msg::kDiffTaxable},
          {"dif_igst > :t", msg::kDiffIgst},
          {"dif_cgst > :t", msg::kDiffCgst},
          {"dif_sgst > :t", msg::kDiffSgst},
          {"dif_cess > :t", msg::kDiffCess},
          {"dif_tax <= :t AND dif_igst <= :t AND dif_cgst <= :t AND dif_sgst <= :t AND "
           "dif_cess <= :t",
           msg::kMinorMatched},
          {"gstin IS NULL AND bill1 IS NULL", msg::notInPortal(variant)},
          {"to_gstin IS NULL", msg::kNotInBooks},
          {"coalesce(gstin, to_gstin) = to_gstin AND bill1 = to_bill1 AND dif_tax = 0 AND "
           "dif_igst = 0 AND dif_cgst = 0 AND dif_sgst = 0",
           msg::kMatched},
          {"rev = 'Y' OR rev = 'y'", msg::kReverseCharges}};
}

// The comments as one rewrite: the rules run over every row in their order and the last rule that
// holds decides the comment (tested here from the last rule back); a row without portal partner
// takes the books GSTIN and supplier.
Rewrite comments(const std::vector<CommentRule>& rules, const std::string& tolerance,
                 Params& params) {
  std::string com = "CASE";
  for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
    std::string test = rule->test;
    for (auto at = test.find(":t"); at != std::string::npos; at = test.find(":t", at)) {
      test.replace(at, 2, tolerance);
    }
    com += " WHEN " + test + " THEN " + params.add(std::string(rule->comment));
  }
  return {{"com", com + " ELSE com END"},
          {"gstin", "coalesce(gstin, to_gstin)"},
          {"supp", "coalesce(supp, to_supp)"}};
}

// `recon` is made of the rows left in recon4, in its order, each rewrite (flag, zero amounts,
// status, differences, numbers, comments) working on what the one before left. Built afresh, its
// row ids are the rows' positions.
void makeRecon(table::WorkingSet& ws, const MethodTraits& traits, const MatchOptions& options,
               hx::import::Variant variant) {
  Params params;
  const std::string tolerance = params.add(options.tolerance.paise());
  std::string rows = joinedRows();
  rows = applyStep(rows, flagWithoutPortal(traits));
  rows = applyStep(rows, zeroAmounts());
  rows = applyStep(rows, statusInCapitals(traits));
  rows = applyStep(rows, differences(options.roundDecimals));
  rows = applyStep(rows, numbersWithoutLeadingBlanks());
  rows = applyStep(rows, comments(commentRules(variant), tolerance, params));
  ws.exec("CREATE TABLE recon AS " + rows + " ORDER BY rec", params.values());
  ws.dropTable(kRecon4);
}

void dropResultSet(table::WorkingSet& ws) {
  for (const char* t : {kRecon4, kCurDupli, kCurAbc, kRecon, kRecon2, kRecon3}) ws.dropTable(t);
}

}  // namespace

void matchInvoices(table::WorkingSet& ws, MatchMethod method, const MatchOptions& options,
                   hx::import::Variant variant, const ui::ProgressFn& progress) {
  if (!ws.tableExists(kPortalGrid) || !ws.tableExists(kBooksGrid)) {
    throw table::TableError("matching needs the portal and books grid tables");
  }
  if (options.roundDecimals != 0 && options.roundDecimals != 2) {
    throw table::TableError("round-off decimals must be 0 or 2");
  }
  const MethodTraits& traits = traitsOf(method);
  constexpr int kSteps = 7;
  int done = 0;
  const auto stepDone = [&] {
    if (progress) progress(++done, kSteps);
  };
  table::Transaction t(ws);
  dropResultSet(ws);
  const std::vector<table::Field> joined = joinedFields(ws);
  stepDone();
  writeJoinedPairs(ws, options);
  stepDone();
  findRepeatCandidates(ws, options);
  if (traits.distinctJoin) keepDistinctRows(ws);
  stepDone();
  listDuplicates(ws, joined);
  stepDone();
  removeRepeatedPairs(ws, joined);
  stepDone();
  makeRecon(ws, traits, options, variant);
  ws.describe(kRecon, joined);
  stepDone();
  buildResultViews(ws, traits.supplierCapitals);
  stepDone();
  t.commit();
}

}  // namespace hx::workspace
