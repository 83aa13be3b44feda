/*
 * Builds the column lists that give the note tables their shape, and fills `aTemp2` from
 * `our_reco`. Small helpers fix the width and decimals of each kind of number, and shared column
 * blocks are joined into the longer lists, so a grouped table and its grid table get the same
 * column names. The lists hold no state and are built anew on each call. Only `makeNoteATemp2`
 * touches the database, and it needs `our_reco` to be filled first.
 */
#include "workspace/note_tables.h"

#include <string>

#include "common/import/table_sql.h"

namespace hx::workspace {
namespace {

// Money columns come in two widths, both with 2 decimals: 12 for note and taxable values, 10 for
// single taxes. Changing a width here changes it in all the lists that use the helper.
table::Field value(const char* name) { return table::Field::number(name, 12, 2); }
table::Field tax(const char* name) { return table::Field::number(name, 10, 2); }
table::Field rate(const char* name) { return table::Field::number(name, 5, 2); }
table::Field recno() { return table::Field::number(kRecno, 10, 0); }
// A column of a joined table: null where the row has no partner on that side.
table::Field orNull(table::Field f) {
  // The field is taken by value, so the flag is set on a copy and the caller's own field stays as
  // it was.
  f.nullable = true;
  return f;
}
table::Field nullableText(const char* name, int width) {
  return table::Field::nullableText(name, width);
}
// Takes a `std::string` because `noteResultFields` builds its names by joining a prefix and a tax
// name.
table::Field nullableTax(const std::string& name) { return orNull(tax(name.c_str())); }
table::Field nullableValue(const char* name) { return orNull(value(name)); }

void append(std::vector<table::Field>& to, const std::vector<table::Field>& more) {
  // The two vectors must be different ones: inserting a vector's own range into itself is
  // undefined.
  to.insert(to.end(), more.begin(), more.end());
}

// The grouped portal note after `RE` (PORTAL) or `recno` (aTemp1): sgst before cgst.
std::vector<table::Field> notePortalGrouped() {
  return {table::Field::text("GSTIN", 20),
          table::Field::text("SUPPLIER", 50),
          table::Field::text("invno", 25),
          table::Field::text("TYPE", 1),
          table::Field::text("date", 20),
          value("value"),
          rate("gst"),
          value("taxable"),
          tax("igst"),
          tax("sgst"),
          tax("cgst"),
          tax("cess"),
          table::Field::text("status", 10),
          table::Field::nullableText("comments", 150),
          table::Field::text("bill1", 25)};
}

// The books note after the key fields, as `aTemp2` orders it.
std::vector<table::Field> noteBooksAmounts() {
  return {value("to_value"),
          table::Field::text("to_reverse", 1),
          rate("to_gst"),
          value("to_taxable"),
          tax("to_igst"),
          tax("to_cgst"),
          tax("to_sgst"),
          tax("to_cess"),
          table::Field::text("to_status", 10),
          table::Field::text("to_dtype", 40)};
}

// The books identity columns, kept apart from the amounts because `our_reco` puts `to_chk` between
// the two blocks and `aTemp2` puts it after them.
std::vector<table::Field> noteBooksHead() {
  return {table::Field::text("to_GSTIN", 20), table::Field::text("to_SUPPLIER", 50),
          table::Field::text("to_invno", 25), table::Field::text("to_TYPE", 1),
          table::Field::text("to_date", 20)};
}

}  // namespace

std::vector<table::Field> notePortal2Fields() {
  // Here `cgst` comes before `sgst`, the reverse of the grouped list, so rows must be carried
  // between the two by column name and not by position. Only `comments` is declared nullable.
  return {table::Field::text("GSTIN", 20),
          table::Field::text("SUPPLIER", 50),
          table::Field::text("TYPE", 1),
          table::Field::text("invno", 25),
          table::Field::text("days", 20),
          table::Field::text("date", 20),
          value("value"),
          table::Field::text("reason", 50),
          rate("gst"),
          value("taxable"),
          tax("igst"),
          tax("cgst"),
          tax("sgst"),
          tax("cess"),
          table::Field::text("status", 10),
          table::Field::text("bill1", 25),
          table::Field::nullableText("comments", 150)};
}

std::vector<table::Field> notePortalFields() {
  // `RE` has the width of `GSTIN`, 20, so the copied value fits.
  std::vector<table::Field> f{table::Field::text("RE", 20)};
  append(f, notePortalGrouped());
  return f;
}

std::vector<table::Field> noteATemp1Fields() {
  // `recno` must stay first: the step that fills `aTemp1` skips the first field when it lists the
  // columns to copy from `PORTAL`.
  std::vector<table::Field> f{recno()};
  // Using the same block as `PORTAL` guarantees that each copied column exists there under the
  // same name.
  append(f, notePortalGrouped());
  return f;
}

std::vector<table::Field> noteOurRecoTFields() {
  return {table::Field::text("to_GSTIN", 20),
          table::Field::text("to_SUPPLIER", 50),
          table::Field::text("to_invno", 25),
          table::Field::text("to_crno", 25),
          table::Field::text("to_crdt", 20),
          table::Field::text("to_bill1", 25),
          table::Field::text("to_TYPE", 1),
          table::Field::text("to_days", 20),
          table::Field::text("to_date", 20),
          value("to_value"),
          table::Field::text("to_state", 30),
          table::Field::text("to_reverse", 1),
          rate("to_gst"),
          value("to_taxable"),
          tax("to_igst"),
          tax("to_cgst"),
          tax("to_sgst"),
          tax("to_cess"),
          table::Field::text("to_status", 10),
          table::Field::text("to_dtype", 40),
          table::Field::logical("to_chk"),
          table::Field::nullableText("to_comments", 150)};
}

std::vector<table::Field> noteOurRecoFields() {
  std::vector<table::Field> f{recno()};
  append(f, noteBooksHead());
  // The marker sits between the head and the amounts here, giving 1 + 5 + 1 + 10 + 1 = 18 columns,
  // the same names as in `aTemp2` but in another order.
  f.push_back(table::Field::logical("to_chk"));
  append(f, noteBooksAmounts());
  f.push_back(table::Field::text("to_bill1", 25));
  return f;
}

std::vector<table::Field> noteATemp2Fields() {
  std::vector<table::Field> f{recno()};
  append(f, noteBooksHead());
  append(f, noteBooksAmounts());
  append(f, {table::Field::logical("to_chk"), table::Field::text("to_bill1", 25)});
  return f;
}

std::vector<table::Field> noteReconFields() {
  // Each column is nullable, the keys and `to_chk` included, so a note found on one side only can
  // still be stored with the other side's columns null.
  return {nullableText("GSTIN", 20),
          nullableText("SUPPLIER", 50),
          nullableText("INVNO", 25),
          nullableText("TYPE", 1),
          nullableText("DATE", 20),
          nullableValue("VALUE"),
          orNull(rate("GST")),
          nullableValue("TAXABLE"),
          nullableTax("IGST"),
          nullableTax("SGST"),
          nullableTax("CGST"),
          nullableTax("CESS"),
          nullableText("STATUS", 10),
          nullableText("to_gstin", 20),
          nullableText("to_supplier", 50),
          nullableText("to_invno", 25),
          nullableText("to_date", 20),
          nullableValue("to_taxable"),
          nullableTax("to_igst"),
          nullableTax("to_cgst"),
          nullableTax("to_sgst"),
          nullableTax("to_cess"),
          nullableText("comments", 150),
          nullableValue("dif_taxable"),
          nullableTax("dif_igst"),
          nullableTax("dif_cgst"),
          nullableTax("dif_sgst"),
          nullableTax("dif_cess"),
          nullableText("BILL1", 25),
          nullableText("to_bill1", 25),
          orNull(table::Field::logical("to_chk"))};
}

std::vector<table::Field> noteResultFields() {
  // `recno` is the one column here that may not be null.
  std::vector<table::Field> f{recno()};
  append(f, {nullableText("gstin", 20), nullableText("supplier", 50), nullableText("to_invno", 25),
             nullableText("invno", 25), nullableText("to_date", 20), nullableText("date", 20)});
  // The loop variable is a `std::string` so that `"to_" + side` joins text; two plain character
  // pointers could not be added. Each pass puts the books amount before the portal amount:
  // `to_taxable`, `taxable`, `to_igst`, `igst` and so on.
  for (const std::string side : {"taxable", "igst", "cgst", "sgst", "cess"}) {
    f.push_back(nullableTax("to_" + side));
    f.push_back(nullableTax(side));
  }
  // A second loop keeps the five differences together after the ten amounts, instead of one after
  // each pair.
  for (const std::string side : {"taxable", "igst", "cgst", "sgst", "cess"}) {
    f.push_back(nullableTax("dif_" + side));
  }
  append(f, {nullableText("comments", 150), orNull(table::Field::logical("to_chk"))});
  return f;
}

void makeNoteATemp2(table::WorkingSet& ws) {
  const auto fields = noteATemp2Fields();
  ws.createTable(kATemp2, fields);
  // Leaves out `recno`, whose value comes from `rowid` in the select and not from the `recno`
  // column of `our_reco`.
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  // Both column lists come from `fields`, so they pair up by position although `our_reco` stores
  // `to_chk` elsewhere. With `rowid` selected first, the row with rowid 3 gets `recno` 3. An empty
  // `our_reco` leaves `aTemp2` empty.
  ws.exec("INSERT INTO aTemp2 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          hx::import::sqlNames(copied) + " FROM our_reco ORDER BY rowid");
}

}  // namespace hx::workspace
