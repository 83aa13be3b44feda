#include "merge/gstr2a_sections.h"

#include "merge/layout_fields.h"

namespace hx::merge::sections {

using namespace fields;

std::vector<std::string> b2bOutput() {
  return std::vector<std::string>{"GSTIN", "SUPP", "invno", "TYPE"} + invoiceTailOutput();
}

std::vector<std::string> cdnrOutput() {
  return std::vector<std::string>{"GSTIN", "SUPP", "TYPE", "invno", "STYPE"} + invoiceTailOutput();
}

Section b2b() {
  return {.name = "B2B",
          .table = "b2b",
          .sheet = 2,
          .sheetName = "B2B",
          .labelText = "B2B",
          .notFoundText = "Files Not Found ",
          .fields = join({{text("GSTIN", 20), text("SUPP", 50), text("invno", 25), text("TYPE", 1)},
                          invoiceTail()}),
          .anchorField = "GSTIN",
          .filters = {RowFilter::InvnoEndsTotal},
          .trimInvno = true,
          .gridFields = invoiceGrid(),
          .output = {.sheet = 2, .firstRow = 7, .fields = b2bOutput()}};
}

Section b2ba() {
  return {.name = "B2BA",
          .table = "B2BA",
          .sheet = 3,
          .sheetName = "B2BA",
          .firstDataRow = 8,
          .labelText = "B2BA",
          .notFoundText = "Files Not Found...............for Month  ",
          .fields = join({{text("Oinvno", 25), date("Odate", 12), text("GSTIN", 20),
                           text("SUPP", 50), text("TYPE", 1), text("invno", 25)},
                          invoiceTail()}),
          .anchorField = "GSTIN",
          .filters = {RowFilter::RateDashOrBlank},
          .trimInvno = true,
          .gridFields = invoiceGrid(),
          .output = {.sheet = 3,
                     .firstRow = 8,
                     .fields = std::vector<std::string>{"Oinvno", "Odate", "GSTIN", "SUPP", "TYPE",
                                                        "invno"} +
                               invoiceTailOutput()}};
}

Section cdnr() {
  return {.name = "CDNR",
          .table = "crdr",
          .sheet = 4,
          .sheetName = "CDNR",
          .labelText = "CREDIT/DEBIT NOTE",
          .notFoundText = kNotFoundDots,
          .fields = join({{text("GSTIN", 20), text("SUPP", 50), text("TYPE", 25), text("invno", 25),
                           text("STYPE", 1)},
                          invoiceTail()}),
          .anchorField = "GSTIN",
          .filters = {RowFilter::RateDashOrBlank},
          .trimInvno = true,
          .grid = GridKind::Notes,
          .gridFields = noteGrid(),
          .output = {.sheet = 4, .firstRow = 7, .fields = cdnrOutput()}};
}

Section cdnra() {
  return {
      .name = "CDNRA",
      .table = "CRDRA",
      .sheet = 5,
      .sheetName = "CDNRA",
      .firstDataRow = 8,
      .labelText = "CREDIT/DEBIT NOTE AMENDMENT",
      .notFoundText = "Files Not Found.................For Month ",
      .fields = join({{text("oTYPE", 1), text("oinvno", 25), date("odate", 12), text("GSTIN", 20),
                       text("SUPP", 50), text("TYPE", 1), text("invno", 25), text("STYPE", 1)},
                      invoiceTail()}),
      .anchorField = "GSTIN",
      .filters = {RowFilter::RateDashOrBlank},
      .trimInvno = true,
      .gridFields = invoiceGrid(),
      .output = {.sheet = 5,
                 .firstRow = 7,
                 .fields = std::vector<std::string>{"oTYPE", "oinvno", "odate", "GSTIN", "SUPP",
                                                    "TYPE", "invno", "STYPE"} +
                           invoiceTailOutput()}};
}

namespace {

// The ISD documents from the GSTIN on, as ISD and ISDA carry them.
std::vector<SheetField> isdGroup() {
  return join({{text("TYPE", 1), text("GSTIN", 20), text("SUPP", 50), text("dtype", 40),
                text("invno", 25), date("date", 20), text("crno", 25), date("crdt", 12),
                text("oinvno", 25), date("odate", 20)},
               taxes(),
               {text("sta", 10), text("amend", 12), text("timeAmnd", 12), amount("value"),
                text("state", 30), text("rev", 1), amount("gst"), amount("tax"), date("filedt", 10),
                text("fperiod", 15), text("sta3b", 5), date("cncldt", 12)},
               keyAndComment()});
}

std::vector<std::string> isdOutput() {
  return {"TYPE",  "GSTIN", "SUPP", "dtype", "invno", "date", "crno",  "crdt",    "oinvno",
          "odate", "igst",  "cgst", "sgst",  "cess",  "sta",  "amend", "timeAmnd"};
}

Section isdLike(Section s) {
  s.anchorField = "GSTIN";
  s.trimInvno = true;
  s.billFromInvno = true;
  s.gridFields = invoiceGrid();
  s.notFoundText = kNotFoundDots;
  return s;
}

}  // namespace

Section isd() {
  return isdLike({.name = "ISD",
                  .table = "ISD",
                  .sheet = 6,
                  .sheetName = "ISD",
                  .labelText = "ISD",
                  .fields = isdGroup(),
                  .output = {.sheet = 6, .firstRow = 7, .fields = isdOutput()}});
}

Section isda() {
  return isdLike(
      {.name = "ISDA",
       .table = "ISDA",
       .sheet = 7,
       .sheetName = "ISDA",
       .labelText = "ISD AMENDMENT",
       .fields = join({{text("doctype", 10), text("docinv", 25), date("docdt", 12)}, isdGroup()}),
       .output = {.sheet = 7,
                  .firstRow = 7,
                  .fields = std::vector<std::string>{"doctype", "docinv", "docdt"} + isdOutput()}});
}

Section tds() {
  return {.name = "TDS",
          .table = "TDS",
          .sheet = 8,
          .sheetName = "TDS",
          .labelText = "TDS",
          .notFoundText = kNotFoundDots,
          .fields = join({{text("GSTIN", 20), text("SUPP", 50), text("fperiod", 15), amount("tax")},
                          taxes(),
                          keyAndComment()}),
          .anchorField = "GSTIN",
          .grid = GridKind::Fields,
          .gridFields = {"GSTIN", "SUPP", "fperiod", "tax", "igst", "cgst", "sgst", "cess"},
          .output = {.sheet = 8,
                     .firstRow = 7,
                     .fields = {"GSTIN", "SUPP", "fperiod", "tax", "igst", "cgst", "sgst"}}};
}

Section tdsa() {
  return {
      .name = "TDSA",
      .table = "TDSA",
      .sheet = 9,
      .sheetName = "TDSA",
      .labelText = "TDSA",
      .notFoundText = kNotFoundDots,
      .fields = join({{text("GSTIN", 20), text("SUPP", 50), text("fperiod", 15),
                       text("Aperiod", 15), amount("tax")},
                      taxes(),
                      keyAndComment()}),
      .anchorField = "GSTIN",
      .grid = GridKind::Fields,
      .gridFields = {"GSTIN", "SUPP", "fperiod", "Aperiod", "tax", "igst", "cgst", "sgst", "cess"},
      .output = {.sheet = 9,
                 .firstRow = 7,
                 .fields = {"GSTIN", "SUPP", "fperiod", "Aperiod", "tax", "igst", "cgst", "sgst"}}};
}

Section tcs() {
  return {.name = "TCS",
          .table = "TCS",
          .sheet = 10,
          .sheetName = "TCS",
          .labelText = "TCS",
          .notFoundText = kNotFoundDots,
          .fields = join({{text("EGSTIN", 20), text("ESUPP", 50), text("fperiod", 15),
                           amount("VALUE"), amount("rtnvalue"), amount("tcsamt")},
                          taxes(),
                          keyAndComment()}),
          .anchorField = "EGSTIN",
          .gstinField = "EGSTIN",
          .grid = GridKind::Fields,
          .gridFields = {"EGSTIN", "ESUPP", "fperiod", "VALUE", "rtnvalue", "tcsamt", "igst",
                         "cgst", "sgst", "cess"},
          .output = {.sheet = 10,
                     .firstRow = 7,
                     .fields = {"EGSTIN", "ESUPP", "fperiod", "VALUE", "rtnvalue", "tcsamt", "igst",
                                "cgst", "sgst"}}};
}

namespace {

std::vector<SheetField> importGroup() {
  return join({{date("REFDATE", 15), text("PORTCODE", 20), text("invno", 25), date("date", 15),
                amount("tax"), amount("igst"), amount("cess"), text("ammend", 1)},
               keyAndComment()});
}

std::vector<std::string> importOutput() {
  return {"REFDATE", "PORTCODE", "invno", "date", "tax", "igst", "cess", "ammend"};
}

}  // namespace

Section impg() {
  // Imports carry no GSTIN: the first data row is the first with a reference date.
  return {.name = "IMPG",
          .table = "IMPG",
          .sheet = 11,
          .sheetName = "IMPG",
          .labelText = "IMPG",
          .notFoundText = kNotFoundDots,
          .fields = importGroup(),
          .anchorField = "REFDATE",
          .anchorShape = AnchorShape::Date,
          .filters = {RowFilter::AmountsZero},
          .gstinRule = GstinRule::None,
          .grid = GridKind::Fields,
          .gridFields = importOutput(),
          .output = {.sheet = 11, .firstRow = 7, .fields = importOutput()}};
}

Section impgSez() {
  return {.name = "IMPG SEZ",
          .table = "IMPGA",
          .sheet = 12,
          .sheetName = "IMPG SEZ",
          .labelText = "IMPGA SEZ",
          .notFoundText = kNotFoundDots,
          .fields = join({{text("GSTIN", 20), text("SUPP", 50)}, importGroup()}),
          .anchorField = "GSTIN",
          .grid = GridKind::Fields,
          .gridFields = std::vector<std::string>{"GSTIN", "SUPP"} + importOutput(),
          .output = {.sheet = 12,
                     .firstRow = 7,
                     .fields = std::vector<std::string>{"GSTIN", "SUPP"} + importOutput()}};
}

}  // namespace hx::merge::sections
