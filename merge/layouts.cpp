#include "merge/default_template.h"
#include "merge/gstr2a_sections.h"
#include "merge/layout.h"
#include "merge/layout_fields.h"
#include "merge/messages.h"

namespace hx::merge {
namespace {

using namespace fields;

const std::vector<std::string> kCombineSheets{"Read me", "B2B", "B2BA", "CDNR",
                                              "CDNRA",   "ISD", "ISDA", "TDS",
                                              "TDSA",    "TCS", "IMPG", "IMPG SEZ"};
const std::vector<std::string> kGstr2bSheets{"Read me",   "ITC Available", "ITC not available",
                                             "B2B",       "B2BA",          "B2B-CDNR",
                                             "B2B-CDNRA", "ISD",           "ISDA",
                                             "IMPG",      "IMPGSEZ"};

// ---- GSTR-2B: B2B, CDNR and IMPG SEZ of the monthly statement ---------------------------------

// The default template's headings: each field's usual one, then what the statement holds in
// the columns after the cess.
std::vector<std::string> gstr2bHeadings(const std::vector<std::string>& fields, std::size_t usual) {
  std::vector<std::string> h;
  for (std::size_t i = 0; i < usual; ++i) h.push_back(headingOf(fields[i]));
  for (const char* t : {"GSTR-1/IFF/GSTR-5 Period", "GSTR-1/IFF/GSTR-5 Filing Date",
                        "ITC Availability", "Reason", "Applicable % of Tax Rate", "Source", "IRN"})
    h.emplace_back(t);
  return h;
}

Section gstr2bB2b() {
  Section s = sections::b2b();
  s.sheet = 4;
  s.fields = join(
      {{text("GSTIN", 20), text("SUPP", 50), text("invno", 25), text("TYPE", 1), date("date", 12),
        amount("value"), text("state", 30), text("rev", 1), amount("gst"), amount("tax")},
       taxes(),
       {text("sta", 10), date("filedt", 10), text("fperiod", 15), text("sta3b", 5),
        text("amend", 12), text("Source", 12), text("einvoice", 84), text("einvDT", 12),
        text("bill1", 25), text("dtype", 40), text("com", 150)}});
  s.filters = {RowFilter::DashGstin, RowFilter::InvnoEndsTotal};
  s.grid = GridKind::Invoices2b;
  s.gridFields = {"GSTIN",  "SUPP",    "invno", "TYPE",  "date",   "value",   "rev",
                  "gst",    "tax",     "igst",  "cgst",  "sgst",   "cess",    "sta",
                  "filedt", "fperiod", "sta3b", "amend", "Source", "einvoice"};
  std::vector<std::string> out = sections::b2bOutput();
  out.resize(out.size() - 2);  // up to amend
  s.output = {
      .sheet = 4, .firstRow = 7, .fields = out + std::vector<std::string>{"Source", "einvoice"}};
  s.output.headings = gstr2bHeadings(s.output.fields, 14);
  return s;
}

// The B2B-CDNR sheet holds the note number in column C and the note type in D.
Section gstr2bCdnr() {
  Section s = sections::cdnr();
  s.sheet = 6;
  s.sheetName = "B2B-CDNR";
  s.fields = join(
      {{text("GSTIN", 20), text("SUPP", 50), text("invno", 25), text("TYPE", 25), text("STYPE", 1)},
       invoiceTail()});
  for (SheetField& f : s.fields)
    if (f.name == "cncldt") f = text("cncldt", 84);
  s.output.sheet = 6;
  std::swap(s.output.fields[2], s.output.fields[3]);
  s.output.headings = gstr2bHeadings(s.output.fields, 15);
  s.output.headings[2] = "Note number";
  s.output.headings[3] = "Note type";
  return s;
}

Section gstr2bImpgSez() {
  Section s = sections::impgSez();
  s.sheet = 11;
  s.sheetName = "IMPGSEZ";
  s.output.sheet = 11;
  return s;
}

// ---- Later GSTR-2A layout: other column orders in B2B, CDNR, CDNRA, ISD and ISDA --------------

// Every sheet of the later layout has one heading row below its title: data from row 4.
std::vector<Section> laterSheets(std::vector<Section> sections) {
  for (Section& s : sections) s.firstDataRow = 4;
  return sections;
}

Section laterB2b() {
  Section s = sections::b2b();
  s.fields = join({{text("GSTIN", 20), text("SUPP", 50), text("TYPE", 1), text("invno", 25),
                    serialDate("date", 12), amount("value"), text("state", 30), text("rev", 1),
                    amount("gst"), amount("tax")},
                   taxes(),
                   {text("sta", 10), serialDate("filedt", 10), text("fperiod", 15),
                    text("sta3b", 5), text("amend", 12), serialDate("cncldt", 12),
                    text("timeAmnd", 12), text("taxAmnd", 12), text("source", 15), text("irn", 65),
                    text("irndt", 12), text("bill1", 25), text("dtype", 40), text("com", 150)}});
  s.filters = {};  // a blank GSTIN goes as in every section; "-Total" rows stay
  s.gstinRule = GstinRule::IfFirstIs15NotState;
  return s;
}

// Notes from the amount on: value, place, rate and taxes, then the filing fields with the
// cancellation date before the amendment.
std::vector<SheetField> laterNoteTail() {
  return join({{amount("value"), text("state", 30), text("rev", 1), amount("gst"), amount("tax")},
               taxes(),
               {text("sta", 10), date("filedt", 10), text("fperiod", 15), text("sta3b", 5),
                date("cncldt", 12), text("amend", 12), text("timeAmnd", 12), text("bill1", 25),
                text("dtype", 40), text("com", 150)}});
}

Section laterCdnr() {
  Section s = sections::cdnr();
  s.fields = join({{text("GSTIN", 20), text("SUPP", 50), text("TYPE", 25), text("invno", 25),
                    date("date", 12), text("STYPE", 1)},
                   laterNoteTail()});
  return s;
}

Section laterCdnra() {
  Section s = sections::cdnra();
  s.fields = join({{text("oinvno", 25), date("odate", 12), text("GSTIN", 20), text("SUPP", 50),
                    text("TYPE", 1), text("invno", 25), date("date", 12), text("STYPE", 1)},
                   laterNoteTail()});
  return s;
}

Section laterIsd() {
  Section s = sections::isd();
  s.fields = join({{text("GSTIN", 20), text("SUPP", 50), text("dtype", 40), text("invno", 25),
                    date("date", 20)},
                   taxes(),
                   {text("sta", 10), text("amend", 12), text("timeAmnd", 12), amount("value"),
                    text("state", 30), text("rev", 1), amount("gst"), amount("tax"),
                    date("filedt", 10), text("fperiod", 15), text("sta3b", 5), date("cncldt", 12)},
                   keyAndComment()});
  return s;
}

Section laterIsda() {
  Section s = sections::isda();
  s.fields = join({{text("docinv", 25), date("docdt", 12), text("GSTIN", 20), text("SUPP", 50),
                    text("dtype", 40), text("invno", 25), date("date", 20)},
                   taxes(),
                   {text("sta", 10), text("amend", 12)},
                   keyAndComment()});
  return s;
}

// The note sheet as the credit/debit-note merge reads it into portal2: the note supply type in
// column E is read and not kept; the rate decides which rows are notes.
Section noteMonth() {
  return {
      .name = "CDNR",
      .table = "portal2",
      .sheet = 4,
      .sheetName = "CDNR",
      .labelText = "CREDIT/DEBIT NOTE",
      .notFoundText = sections::kNotFoundDots,
      .fields = join({{text("GSTIN", 20), text("SUPP", 50), text("TYPE", 1), text("invno", 25),
                       text("STYPE", 1), serialDate("date", 20), amount("value"), text("state", 30),
                       text("rev", 1), amount("gst"), amount("tax")},
                      taxes(),
                      {text("sta", 10), date("filedt", 20), text("FPERIOD", 15), text("sta3b", 5),
                       text("amend", 12), text("timeAmnd", 12), date("cncldt", 20)}}),
      .anchorField = "GSTIN",
      .filters = {RowFilter::RateDashOrBlank},
      .trimInvno = true,
      .grid = GridKind::Notes,
      .gridFields = noteGrid()};
}

}  // namespace

const MergeLayout& gstr2aLayout() {
  static const MergeLayout layout{
      .window = "multicsv1",
      .caption = msg::kCaption2a,
      .templateName = "COMBINE.XLSX",
      .savedSuffix = "_COMBINE",
      .naming = MonthNaming::Gstr2a,
      .activeSheet = 12,
      .templateSheets = kCombineSheets,
      .templateTitle = "Goods and Services Tax - GSTR 2A",
      .sections = {sections::b2b(), sections::b2ba(), sections::cdnr(), sections::cdnra(),
                   sections::isd(), sections::isda(), sections::tds(), sections::tdsa(),
                   sections::tcs(), sections::impg(), sections::impgSez()}};
  return layout;
}

const MergeLayout& gstr2bLayout() {
  static const MergeLayout layout{.window = "multigstr2b",
                                  .caption = msg::kCaption2b,
                                  .templateName = "GSTR2B.XLSX",
                                  .savedSuffix = "_GSTR2B",
                                  .naming = MonthNaming::Gstr2b,
                                  .activeSheet = 11,
                                  .templateSheets = kGstr2bSheets,
                                  .templateTitle = "Goods and Services Tax - GSTR-2B",
                                  .sections = {gstr2bB2b(), gstr2bCdnr(), gstr2bImpgSez()}};
  return layout;
}

const MergeLayout& laterGstr2aLayout() {
  static const MergeLayout layout{
      .window = "multiocta",
      .caption = msg::kCaptionLater,
      .templateName = "COMBINE.XLSX",
      .savedSuffix = "_COMBINE",
      .naming = MonthNaming::LaterGstr2a,
      .activeSheet = 12,
      .templateSheets = kCombineSheets,
      .templateTitle = "Goods and Services Tax - GSTR 2A",
      .sections = laterSheets({laterB2b(), sections::b2ba(), laterCdnr(), laterCdnra(), laterIsd(),
                               laterIsda(), sections::tds(), sections::tdsa(), sections::tcs(),
                               sections::impg(), sections::impgSez()})};
  return layout;
}

const MergeLayout& noteLayout() {
  static const MergeLayout layout{.window = "multi2_crdr",
                                  .caption = msg::kCaptionNotes,
                                  .run = RunKind::NoteMonths,
                                  .naming = MonthNaming::Gstr2a,
                                  .sections = {noteMonth()}};
  return layout;
}

}  // namespace hx::merge
