/*
 * Fills a working set with small portal and books tables, so a test can start from known rows
 * without loading a workbook. Both helpers create the table, insert one row per line and then run
 * the document number pass over it. The books helper goes one step further and derives the aTemp2
 * table.
 */
#pragma once
// Small portal and books tables written straight into a workspace's working set.

#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "docno/normaliser.h"
#include "workspace/working_tables.h"

namespace hx::test {

// Amounts are whole paise, so 1000.00 rupees is written as 100000.
struct PortalLine {
  std::string gstin, supp, invno, date;
  std::int64_t taxPaise, igstPaise;
};

struct BooksLine {
  std::string gstin, supp, invno, date;
  std::int64_t taxPaise, igstPaise;
};

// With no lines the table is still created, but without rows.
inline void portalGrid(table::WorkingSet& ws, import::Variant variant,
                       const std::vector<PortalLine>& lines) {
  ws.createTable(workspace::kATemp1, workspace::aTemp1Fields(variant));
  std::vector<std::vector<table::CellValue>> rows;
  std::int64_t n = 0;
  for (const PortalLine& l : lines) {
    // Values are matched to fields by position and must follow the order of aTemp1Fields. The
    // serial number starts at 1, and the invoice number is given twice, as the fourth and the last
    // value.
    rows.push_back({++n,
                    l.gstin,
                    l.supp,
                    l.invno,
                    std::string("R"),
                    l.date,
                    table::Money(),
                    std::string("N"),
                    table::Money(),
                    table::Money::fromPaise(l.taxPaise),
                    table::Money::fromPaise(l.igstPaise),
                    table::Money(),
                    table::Money(),
                    table::Money(),
                    std::string("Y"),
                    std::string("11-05-2023"),
                    std::string(),
                    std::string(),
                    std::string(),
                    std::string(),
                    std::string(),
                    std::string(),
                    std::monostate{},
                    l.invno});
  }
  ws.insert(workspace::kATemp1, rows);
  // Runs after the insert because it works on the rows already in the table.
  docno::invoice::changeportal(ws, workspace::kATemp1);
}

inline void booksTables(table::WorkingSet& ws, const std::vector<BooksLine>& lines) {
  ws.createTable(workspace::kOurReco, workspace::ourRecoFields());
  std::vector<std::vector<table::CellValue>> rows;
  std::int64_t n = 0;
  for (const BooksLine& l : lines) {
    rows.push_back({++n, std::string("Invoice"), l.gstin, l.supp, l.invno, l.date, std::string(),
                    std::string(), table::Money::fromPaise(l.taxPaise),
                    table::Money::fromPaise(l.igstPaise), table::Money(), table::Money(),
                    table::Money()});
  }
  ws.insert(workspace::kOurReco, rows);
  docno::invoice::changebill(ws, workspace::kOurReco);
  // Comes last: it receives only the working set, so OurReco must already be filled and passed
  // through changebill.
  workspace::makeATemp2(ws);
}

}  // namespace hx::test
