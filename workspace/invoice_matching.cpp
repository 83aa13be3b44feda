#include "workspace/invoice_matching.h"

#include <string>
#include <utility>
#include <vector>

#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace/table_fields.h"

namespace hx {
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
constexpr MethodTraits kReconciTraits{false, false, false, false};
constexpr MethodTraits kRecontallyTraits{true, true, true, true};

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
  Field fallback;
};

Field textField(const char* name, int width) { return Field::nullableText(name, width); }
Field amountField(const char* name, int width = 15) {
  return {name, FieldType::Number, width, 2, true};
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
std::vector<Field> joinedFields(const WorkingSet& ws) {
  std::vector<Field> fields;
  for (const JoinedColumn& c : joinedColumns()) {
    const auto& source = ws.fields(c.side == Side::Portal ? kPortalGrid : kBooksGrid);
    Field f = findField(source, c.source).value_or(c.fallback);
    f.name = c.name;
    f.nullable = true;
    fields.push_back(std::move(f));
  }
  fields.push_back(Field::number("rec", 10, 0));
  return fields;
}

std::vector<Field> fieldsNamed(const std::vector<Field>& all,
                               const std::vector<std::string>& names) {
  std::vector<Field> out;
  for (const std::string& n : names) out.push_back(*findField(all, n));
  return out;
}

// Step 1: rows without GSTIN, date and number leave the grid tables themselves.
void removeBlankRows(WorkingSet& ws) {
  ws.exec(
      "DELETE FROM aTemp1 WHERE trim(coalesce(gstin, '')) = '' AND trim(coalesce(date, '')) = '' "
      "AND trim(coalesce(invno, '')) = ''");
  ws.exec(
      "DELETE FROM aTemp2 WHERE trim(coalesce(to_gstin, '')) = '' AND "
      "trim(coalesce(to_date, '')) = '' AND trim(coalesce(to_invno, '')) = ''");
}

// The pairs of portal and books columns whose trimmed texts must agree for two rows to pair.
std::vector<std::pair<std::string, std::string>> joinKeys(const MatchOptions& options) {
  std::vector<std::pair<std::string, std::string>> keys{{"gstin", "to_gstin"}};
  keys.emplace_back(options.exactInvno ? std::pair{"invno", "to_invno"}
                                       : std::pair{"bill1", "to_bill1"});
  if (options.exactDate) keys.emplace_back("date", "to_date");
  return keys;
}

// An index of the books grid on the trimmed texts the join looks up (GSTIN, key or number, date);
// the date comes last so the join without it uses the same index.
void indexBooksForJoin(WorkingSet& ws, const MatchOptions& options) {
  ws.exec(options.exactInvno ? "CREATE INDEX IF NOT EXISTS aTemp2_by_number ON aTemp2 "
                               "(trim(to_gstin), trim(to_invno), trim(to_date))"
                             : "CREATE INDEX IF NOT EXISTS aTemp2_by_key ON aTemp2 "
                               "(trim(to_gstin), trim(to_bill1), trim(to_date))");
}

// Steps 2 and 3: the full outer join of portal and books rows, numbered in the order it gives.
void joinPortalAndBooks(WorkingSet& ws, const MatchOptions& options, const MethodTraits& traits) {
  std::string select;
  for (const JoinedColumn& c : joinedColumns()) {
    select += (c.side == Side::Portal ? "a." : "b.") + c.source + " AS " + c.name + ", ";
  }
  std::string on;
  for (const auto& [portal, books] : joinKeys(options)) {
    if (!on.empty()) on += " AND ";
    on += "trim(b." + books + ") = trim(a." + portal + ")";
  }
  indexBooksForJoin(ws, options);
  ws.exec(std::string("CREATE TABLE recon4 AS SELECT ") + (traits.distinctJoin ? "DISTINCT " : "") +
          select + "NULL AS rec FROM aTemp1 AS a FULL OUTER JOIN aTemp2 AS b ON " + on);
  ws.exec("UPDATE recon4 SET rec = rowid");
}

// Step 4: one row per group of two or more joined rows alike in the duplicate columns.
void listDuplicates(WorkingSet& ws, const std::vector<Field>& joined) {
  const std::string cols = columnList(kDuplicateColumns);
  ws.exec("CREATE TABLE curDupli AS SELECT " + cols + " FROM recon4 GROUP BY " + cols +
          " HAVING count(*) > 1");
  ws.describe(kCurDupli, fieldsNamed(joined, kDuplicateColumns));
}

// Steps 5 and 6: of each group of repeated pairs the highest-numbered row goes, one per group.
// A null equals nothing, so a group with a null in any compared column loses no row.
void removeRepeatedPairs(WorkingSet& ws, const std::vector<Field>& joined) {
  const std::string cols = columnList(kRemovalColumns);
  ws.exec("CREATE TABLE curABC AS SELECT " + cols + " FROM recon4 GROUP BY " + cols +
          " HAVING count(*) > 1");
  ws.describe(kCurAbc, fieldsNamed(joined, kRemovalColumns));
  std::string noNull;
  for (const std::string& c : kRemovalColumns) {
    noNull += (noNull.empty() ? "" : " AND ") + c + " IS NOT NULL";
  }
  ws.exec("DELETE FROM recon4 WHERE rec IN (SELECT max(rec) FROM recon4 WHERE " + noNull +
          " GROUP BY " + cols + " HAVING count(*) > 1)");
}

// Steps 8 to 12: flags, zero amounts, differences on rounded amounts, numbers without leading
// blanks.
void completeRows(WorkingSet& ws, const MethodTraits& traits, const MatchOptions& options) {
  if (traits.revDefaultsToN) {
    ws.exec("UPDATE recon SET rev = 'N' WHERE rev IS NULL OR trim(rev) = ''");
  }
  static const char* const kAmounts[] = {"tax",     "to_tax", "igst",    "to_igst", "cgst",
                                         "to_cgst", "sgst",   "to_sgst", "cess",    "to_cess"};
  std::string set;
  std::string where;
  for (const char* a : kAmounts) {
    set += std::string(set.empty() ? "" : ", ") + a + " = coalesce(" + a + ", 0)";
    where += std::string(where.empty() ? "" : " OR ") + a + " IS NULL";
  }
  ws.exec("UPDATE recon SET " + set + " WHERE " + where);
  if (traits.statusCapitals) ws.exec("UPDATE recon SET sta = upper(sta) WHERE sta <> upper(sta)");
  static const char* const kPairs[] = {"tax", "igst", "cgst", "sgst", "cess"};
  std::string difs;
  for (const char* p : kPairs) {
    const std::string a(p);
    difs += (difs.empty() ? "" : ", ") + ("dif_" + a) + " = abs(roundscaled(" + a +
            ", 2, ?1) - roundscaled(to_" + a + ", 2, ?1))";
  }
  ws.exec("UPDATE recon SET " + difs, {std::int64_t{options.roundDecimals}});
  ws.exec(
      "UPDATE recon SET invno = ltrim(invno), to_invno = ltrim(to_invno) "
      "WHERE invno LIKE ' %' OR to_invno LIKE ' %'");
}

// A comment rule: where `test` holds, `com` becomes `comment`. `?1` in a test is the tolerance.
struct CommentRule {
  std::string test;
  std::string_view comment;
};

// Applies rules in their order in one pass: the last rule that holds for a row decides.
void applyRules(WorkingSet& ws, const std::vector<CommentRule>& rules, Money tolerance) {
  std::string sql = "UPDATE recon SET com = CASE";
  std::vector<SqlValue> params{tolerance.paise()};
  for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
    params.emplace_back(std::string(rule->comment));
    sql += " WHEN " + rule->test + " THEN ?" + std::to_string(params.size());
  }
  ws.exec(sql + " ELSE com END", params);
}

// Step 13. A difference names the row only when it lies above the tolerance, so a row is named
// after a difference that matters, not after one the tolerance forgives.
void writeComments(WorkingSet& ws, const MatchOptions& options, Variant variant) {
  applyRules(ws,
             {{"dif_tax > ?1", msg::kDiffTaxable},
              {"dif_igst > ?1", msg::kDiffIgst},
              {"dif_cgst > ?1", msg::kDiffCgst},
              {"dif_sgst > ?1", msg::kDiffSgst},
              {"dif_cess > ?1", msg::kDiffCess},
              {"dif_tax <= ?1 AND dif_igst <= ?1 AND dif_cgst <= ?1 AND dif_sgst <= ?1 AND "
               "dif_cess <= ?1",
               msg::kMinorMatched},
              {"gstin IS NULL AND bill1 IS NULL", msg::notInPortal(variant)},
              {"to_gstin IS NULL", msg::kNotInBooks}},
             options.tolerance);
  // A row without portal partner shows the books GSTIN and supplier.
  ws.exec(
      "UPDATE recon SET gstin = coalesce(gstin, to_gstin), supp = coalesce(supp, to_supp) "
      "WHERE gstin IS NULL OR supp IS NULL");
  applyRules(ws,
             {{"gstin = to_gstin AND bill1 = to_bill1 AND dif_tax = 0 AND dif_igst = 0 AND "
               "dif_cgst = 0 AND dif_sgst = 0",
               msg::kMatched},
              {"rev = 'Y' OR rev = 'y'", msg::kReverseCharges}},
             options.tolerance);
}

void dropResultSet(WorkingSet& ws) {
  for (const char* t : {kRecon4, kCurDupli, kCurAbc, kRecon, kRecon2, kRecon3}) ws.dropTable(t);
}

}  // namespace

void matchInvoices(WorkingSet& ws, MatchMethod method, const MatchOptions& options,
                   Variant variant) {
  if (!ws.tableExists(kPortalGrid) || !ws.tableExists(kBooksGrid)) {
    throw TableError("matching needs the portal and books grid tables");
  }
  if (options.roundDecimals != 0 && options.roundDecimals != 2) {
    throw TableError("round-off decimals must be 0 or 2");
  }
  const MethodTraits& traits = traitsOf(method);
  Transaction t(ws);
  dropResultSet(ws);
  removeBlankRows(ws);
  const std::vector<Field> joined = joinedFields(ws);
  joinPortalAndBooks(ws, options, traits);
  listDuplicates(ws, joined);
  removeRepeatedPairs(ws, joined);
  ws.exec("ALTER TABLE recon4 RENAME TO recon");  // the rows left, in the join's order
  ws.describe(kRecon, joined);
  completeRows(ws, traits, options);
  writeComments(ws, options, variant);
  buildResultViews(ws, traits.supplierCapitals);
  t.commit();
}

}  // namespace hx
