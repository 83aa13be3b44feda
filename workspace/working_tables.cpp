/*
 * Builds the ordered column lists of the portal and books tables, and fills the books grid table
 * from one of them. Runs of fields that several tables share come from small helpers joined by
 * `append`, so a change in a helper reaches each table built with it. The tables hold many of the
 * same fields in different orders, so a copy between two of them must go by column name, not by
 * position. `makeATemp2` is the one function here that runs SQL, and it needs `our_reco` to exist
 * already.
 */
#include "workspace/working_tables.h"

#include "common/import/table_sql.h"

namespace hx::workspace {
namespace {

table::Field money(const char* name) { return table::Field::number(name, 15, 2); }
table::Field recno() { return table::Field::number(kRecno, 10, 0); }

// The portal fields that every shape shares, from GSTIN to cncldt but `state`, in sheet order.
// `value`, `gst` and the five amounts sit where `portal2` has them.
std::vector<table::Field> portalHead() {
  return {table::Field::text("GSTIN", 20), table::Field::text("SUPP", 50),
          table::Field::text("invno", 25), table::Field::text("TYPE", 1),
          table::Field::text("date", 12),  money("value")};
}

// The variant changes just the width of `sta`: 1 for GSTR-2A, 15 otherwise. The portal tables of
// the two variants differ in nothing else.
std::vector<table::Field> portalStatusFields(import::Variant variant) {
  return {table::Field::text("sta", variant == import::Variant::Gstr2a ? 1 : 15),
          table::Field::text("filedt", 20),
          table::Field::text("FPERIOD", 15),
          table::Field::text("sta3b", 5),
          table::Field::text("amend", 12),
          table::Field::text("timeAmnd", 12),
          table::Field::text("cncldt", 20)};
}

// `more` must not be `to` itself, because the insert may move the storage its own range points
// into.
void append(std::vector<table::Field>& to, const std::vector<table::Field>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The grouped portal fields after `RE` (PORTAL) or `recno` (aTemp1): sgst before cgst.
std::vector<table::Field> portalGrouped(import::Variant variant) {
  std::vector<table::Field> f = portalHead();
  // `portal2Fields` has these two taxes the other way round. Both are money fields, so a copy by
  // position would swap them without an error.
  append(f, {table::Field::text("rev", 1), table::Field::number("gst", 5, 2), money("tax"),
             money("igst"), money("sgst"), money("cgst"), money("cess")});
  append(f, portalStatusFields(variant));
  append(f, {table::Field::text("dtype", 40), table::Field::nullableText("com", 150),
             table::Field::text("bill1", 25)});
  return f;
}

std::vector<table::Field> booksKeys() {
  return {table::Field::text("to_dtype", 40), table::Field::text("to_gstin", 20),
          table::Field::text("to_supp", 50), table::Field::text("to_invno", 25),
          table::Field::text("to_date", 20)};
}

std::vector<table::Field> booksAmounts() {
  return {money("to_tax"), money("to_igst"), money("to_cgst"), money("to_sgst"), money("to_cess")};
}

}  // namespace

std::vector<table::Field> portal2Fields(import::Variant variant) {
  std::vector<table::Field> f = portalHead();
  append(f, {table::Field::text("state", 30), table::Field::text("rev", 1),
             table::Field::number("gst", 5, 2), money("tax"), money("igst"), money("cgst"),
             money("sgst"), money("cess")});
  append(f, portalStatusFields(variant));
  append(f, {table::Field::text("bill1", 25), table::Field::text("dtype", 40),
             table::Field::nullableText("com", 150)});
  return f;
}

std::vector<table::Field> portalFields(import::Variant variant) {
  std::vector<table::Field> f{table::Field::text("RE", 20)};
  append(f, portalGrouped(variant));
  return f;
}

std::vector<table::Field> aTemp1Fields(import::Variant variant) {
  std::vector<table::Field> f{recno()};
  append(f, portalGrouped(variant));
  return f;
}

std::vector<table::Field> ourRecoTFields() {
  std::vector<table::Field> f = booksKeys();
  append(f, booksAmounts());
  append(f, {table::Field::text("to_chk", 5), table::Field::text("to_bill1", 25),
             table::Field::text("to_days", 20)});
  return f;
}

std::vector<table::Field> ourRecoFields() {
  std::vector<table::Field> f{recno()};
  append(f, booksKeys());
  append(f, {table::Field::text("to_chk", 5), table::Field::text("to_bill1", 25)});
  append(f, booksAmounts());
  return f;
}

std::vector<table::Field> aTemp2Fields() {
  std::vector<table::Field> f{recno()};
  append(f, booksKeys());
  append(f, booksAmounts());
  append(f, {table::Field::text("to_chk", 5), table::Field::text("to_bill1", 25)});
  return f;
}

void makeATemp2(table::WorkingSet& ws) {
  const auto fields = aTemp2Fields();
  ws.createTable(kATemp2, fields);
  // Without its first field the list no longer names `recno`, which is filled from `rowid`
  // instead. The same names in the same order then serve both halves of the statement, so it does
  // not matter that `our_reco` keeps `to_chk` before the amounts and `aTemp2` after them.
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  // `recno` takes the rowid and not the `recno` stored in `our_reco`: rows with rowids 1, 2 and 5
  // get 1, 2 and 5, with no renumbering.
  ws.exec("INSERT INTO aTemp2 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          import::sqlNames(copied) + " FROM our_reco ORDER BY rowid");
}

}  // namespace hx::workspace
