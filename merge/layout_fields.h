#pragma once
// Building blocks of the layout tables: one helper per field kind and the field groups that
// several sections share.

#include <initializer_list>
#include <string>
#include <vector>

#include "merge/layout.h"

namespace hx::merge::fields {

inline SheetField text(std::string name, int width) {
  return {.name = std::move(name), .kind = FieldKind::Text, .width = width};
}
inline SheetField date(std::string name, int width) {
  return {.name = std::move(name), .kind = FieldKind::Date, .width = width};
}
inline SheetField serialDate(std::string name, int width) {
  return {.name = std::move(name), .kind = FieldKind::SerialDate, .width = width};
}
inline SheetField amount(std::string name) {
  return {.name = std::move(name), .kind = FieldKind::Amount, .width = 0};
}

// The groups joined in order.
inline std::vector<SheetField> join(std::initializer_list<std::vector<SheetField>> groups) {
  std::vector<SheetField> all;
  for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
  return all;
}

// The four taxes.
inline std::vector<SheetField> taxes() {
  return {amount("igst"), amount("cgst"), amount("sgst"), amount("cess")};
}

// Match key and comment: filled from the sheet's columns after the data, never written out.
inline std::vector<SheetField> keyAndComment() { return {text("bill1", 25), text("com", 150)}; }

// From the invoice date to the cancellation date, as invoices and notes carry them.
inline std::vector<SheetField> invoiceTail() {
  return join({{date("date", 12), amount("value"), text("state", 30), text("rev", 1), amount("gst"),
                amount("tax")},
               taxes(),
               {text("sta", 10), date("filedt", 10), text("fperiod", 15), text("sta3b", 5),
                text("amend", 12), text("timeAmnd", 12), date("cncldt", 12), text("bill1", 25),
                text("dtype", 40), text("com", 150)}});
}

// Field names of the combined workbook's invoice columns after the date, up to cncldt.
inline std::vector<std::string> invoiceTailOutput() {
  return {"date", "value", "state",  "rev",     "gst",   "tax",   "igst",     "cgst",  "sgst",
          "cess", "sta",   "filedt", "fperiod", "sta3b", "amend", "timeAmnd", "cncldt"};
}

// The month grid's invoice columns after the record number.
inline std::vector<std::string> invoiceGrid() {
  return {"GSTIN",  "SUPP",    "invno", "TYPE",  "date",     "value", "rev",
          "gst",    "tax",     "igst",  "cgst",  "sgst",     "cess",  "sta",
          "filedt", "fperiod", "sta3b", "amend", "timeAmnd", "cncldt"};
}

inline std::vector<std::string> noteGrid() {
  return {"GSTIN",  "SUPP",    "TYPE",  "invno", "STYPE",    "date",  "value", "state",
          "rev",    "gst",     "tax",   "igst",  "cgst",     "sgst",  "cess",  "sta",
          "filedt", "fperiod", "sta3b", "amend", "timeAmnd", "cncldt"};
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace hx::merge::fields
