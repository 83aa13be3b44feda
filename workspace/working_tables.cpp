#include "workspace/working_tables.h"

namespace hx {
namespace {

Field money(const char* name) { return Field::number(name, 15, 2); }
Field recno() { return Field::number(kRecno, 10, 0); }

// The portal fields that every shape shares, from GSTIN to cncldt but `state`, in sheet order.
// `value`, `gst` and the five amounts sit where `portal2` has them.
std::vector<Field> portalHead() {
  return {Field::text("GSTIN", 20), Field::text("SUPP", 50), Field::text("invno", 25),
          Field::text("TYPE", 1),   Field::text("date", 12), money("value")};
}

std::vector<Field> portalStatusFields(Variant variant) {
  return {Field::text("sta", variant == Variant::Gstr2a ? 1 : 15),
          Field::text("filedt", 20),
          Field::text("FPERIOD", 15),
          Field::text("sta3b", 5),
          Field::text("amend", 12),
          Field::text("timeAmnd", 12),
          Field::text("cncldt", 20)};
}

void append(std::vector<Field>& to, const std::vector<Field>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The grouped portal fields after `RE` (PORTAL) or `recno` (aTemp1): sgst before cgst.
std::vector<Field> portalGrouped(Variant variant) {
  std::vector<Field> f = portalHead();
  append(f, {Field::text("rev", 1), Field::number("gst", 5, 2), money("tax"), money("igst"),
             money("sgst"), money("cgst"), money("cess")});
  append(f, portalStatusFields(variant));
  append(f, {Field::text("dtype", 40), Field::nullableText("com", 150), Field::text("bill1", 25)});
  return f;
}

std::vector<Field> booksKeys() {
  return {Field::text("to_dtype", 40), Field::text("to_gstin", 20), Field::text("to_supp", 50),
          Field::text("to_invno", 25), Field::text("to_date", 20)};
}

std::vector<Field> booksAmounts() {
  return {money("to_tax"), money("to_igst"), money("to_cgst"), money("to_sgst"), money("to_cess")};
}

}  // namespace

std::vector<Field> portal2Fields(Variant variant) {
  std::vector<Field> f = portalHead();
  append(f, {Field::text("state", 30), Field::text("rev", 1), Field::number("gst", 5, 2),
             money("tax"), money("igst"), money("cgst"), money("sgst"), money("cess")});
  append(f, portalStatusFields(variant));
  append(f, {Field::text("bill1", 25), Field::text("dtype", 40), Field::nullableText("com", 150)});
  return f;
}

std::vector<Field> portalFields(Variant variant) {
  std::vector<Field> f{Field::text("RE", 20)};
  append(f, portalGrouped(variant));
  return f;
}

std::vector<Field> aTemp1Fields(Variant variant) {
  std::vector<Field> f{recno()};
  append(f, portalGrouped(variant));
  return f;
}

std::vector<Field> ourRecoTFields() {
  std::vector<Field> f = booksKeys();
  append(f, booksAmounts());
  append(f, {Field::text("to_chk", 5), Field::text("to_bill1", 25), Field::text("to_days", 20)});
  return f;
}

std::vector<Field> ourRecoFields() {
  std::vector<Field> f{recno()};
  append(f, booksKeys());
  append(f, {Field::text("to_chk", 5), Field::text("to_bill1", 25)});
  append(f, booksAmounts());
  return f;
}

std::vector<Field> aTemp2Fields() {
  std::vector<Field> f{recno()};
  append(f, booksKeys());
  append(f, booksAmounts());
  append(f, {Field::text("to_chk", 5), Field::text("to_bill1", 25)});
  return f;
}

}  // namespace hx
