/*
 * Supplies the column headings of the invoice and note sheets as lists in column order, so entry 0
 * is column A. The two invoice lists are built once and shared by reference, while the note list
 * is built anew on each call because its order depends on the variant. Position carries the
 * meaning: inserting or dropping an entry shifts the headings after it against the data cells
 * below them.
 */
#include "tests/support/portal_headings.h"

namespace hx::test {

// The 24 entries run from A to X. Spacing and case are part of the text, such as the two spaces in
// "Integrated Tax  (" and the small t in "State/UT tax", and differ from the GSTR-2B list.
const std::vector<std::string>& gstr2aB2bHeadings() {
  // The three hex escapes are the UTF-8 bytes of the rupee sign. A hex escape takes in every hex
  // digit that follows, so it matters that a bracket comes next and not a digit or a letter from a
  // to f.
  static const std::vector<std::string> headings{"GSTIN of supplier",
                                                 "Trade/Legal name of the Supplier",
                                                 "Invoice number",
                                                 "Invoice type",
                                                 "Invoice Date",
                                                 "Invoice Value (\xE2\x82\xB9)",
                                                 "Place of supply",
                                                 "Supply Attract Reverse Charge",
                                                 "Rate (%)",
                                                 "Taxable Value (\xE2\x82\xB9)",
                                                 "Integrated Tax  (\xE2\x82\xB9)",
                                                 "Central Tax (\xE2\x82\xB9)",
                                                 "State/UT tax (\xE2\x82\xB9)",
                                                 "Cess  (\xE2\x82\xB9)",
                                                 "GSTR-1/5 Filing Status",
                                                 "GSTR-1/5 Filing Date",
                                                 "GSTR-1/5 Filing Period",
                                                 "GSTR-3B Filing Status",
                                                 "Amendment made, if any",
                                                 "Tax Period in which Amended",
                                                 "Effective date of cancellation",
                                                 "Source",
                                                 "IRN",
                                                 "IRN date"};
  return headings;
}

// The first 14 columns follow the GSTR-2A order, but then the filing period (O) comes before the
// filing date (P), where GSTR-2A has status, date and period in O to Q.
const std::vector<std::string>& gstr2bB2bHeadings() {
  static const std::vector<std::string> headings{"GSTIN of supplier",
                                                 "Trade/Legal name",
                                                 "Invoice number",
                                                 "Invoice type",
                                                 "Invoice Date",
                                                 "Invoice Value(\xE2\x82\xB9)",
                                                 "Place of supply",
                                                 "Supply Attract Reverse Charge",
                                                 "Rate(%)",
                                                 "Taxable Value (\xE2\x82\xB9)",
                                                 "Integrated Tax(\xE2\x82\xB9)",
                                                 "Central Tax(\xE2\x82\xB9)",
                                                 "State/UT Tax(\xE2\x82\xB9)",
                                                 "Cess(\xE2\x82\xB9)",
                                                 "GSTR-1/IFF/GSTR-5 Period",
                                                 "GSTR-1/IFF/GSTR-5 Filing Date",
                                                 "ITC Availability",
                                                 "Reason",
                                                 "Applicable % of Tax Rate",
                                                 "Source",
                                                 "IRN",
                                                 "IRN Date"};
  return headings;
}

// Returns a new vector each time, so iterators taken from two separate calls don't belong
// together.
std::vector<std::string> portalNoteHeadings(import::Variant variant) {
  // Any variant other than Gstr2b gets the GSTR-2A order.
  const bool b = variant == import::Variant::Gstr2b;
  return {"GSTIN of Supplier",
          "Trade/Legal name",
          b ? "Note number" : "Note type",
          b ? "Note type" : "Note number",
          "Note Supply type",
          "Note date",
          "Note Value (\u20b9)",
          "Place of supply",
          "Supply Attract Reverse Charge",
          "Rate(%)",
          "Taxable Value (\u20b9)",
          "Integrated Tax(\u20b9)",
          "Central Tax(\u20b9)",
          "State/UT Tax(\u20b9)",
          "Cess Amount(\u20b9)",
          "GSTR-1/5 Filing Status",
          "GSTR-1/5 Filing Date",
          "GSTR-1/5 Filing Period",
          "GSTR-3B Filing Status",
          "Amendment made, if any",
          "Tax Period in which Amended",
          "Effective date of cancellation",
          "Source",
          "IRN",
          "IRN date"};
}

}  // namespace hx::test
