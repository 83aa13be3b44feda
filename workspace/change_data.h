#pragma once
// Correcting one purchase row by hand: the values the "Change Data" dialog shows for a row of the
// books grid table, and the rewrite of that one row of `our_reco` when the user updates it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/books_shapes.h"

namespace hx::workspace {

struct ChangeDataValues {
  std::int64_t rowId = 0;  // hidden: the rowid of the row in our_reco that was opened
  std::string recno;       // the row's position in the books grid
  std::string dtype;       // own-record shape only
  std::string gstin;
  std::string supplier;
  std::string invno;
  std::string date;
  std::string taxable;  // amounts as "1234.50"
  std::string igst;
  std::string cgst;
  std::string sgst;
  std::string cess;
  std::string dupgstin;  // the GSTIN and number as loaded
  std::string dupinvno;
};

// Where the two workspaces' books shapes differ for the dialog: the invoice shape names supplier
// and taxable value `to_supp` and `to_tax`, stores the number trimmed and marks "ALTER"; the note
// shape names them `to_supplier` and `to_taxable`, stores the number as typed and marks true.
struct ChangeDataShape {
  const char* supplierField;
  const char* taxableField;
  bool trimNumber;
  bool logicalMarker;
};
inline constexpr ChangeDataShape kInvoiceChangeData{.supplierField = "to_supp",
                                                    .taxableField = "to_tax",
                                                    .trimNumber = true,
                                                    .logicalMarker = false};
inline constexpr ChangeDataShape kNoteChangeData{.supplierField = "to_supplier",
                                                 .taxableField = "to_taxable",
                                                 .trimNumber = false,
                                                 .logicalMarker = true};

// The values of the books grid row `aTemp2RowId`, shown at `position` (1-based), with the
// our_reco row it stands for; nullopt for a blank Layout code or a row that is gone.
std::optional<ChangeDataValues> changeDataFor(const table::WorkingSet& ws, char layoutCode,
                                              std::int64_t aTemp2RowId, int position,
                                              const ChangeDataShape& shape = kInvoiceChangeData);

// Rewrites the one our_reco row `values.rowId`: GSTIN, number (trimmed in the invoice shape),
// the five amounts and the marker; in the Tally shape also `to_bill1` from the number. Returns
// false when the row is gone. An amount that is not a number throws TableError and changes nothing.
bool rewriteBooksRow(table::WorkingSet& ws, char layoutCode, const ChangeDataValues& values,
                     const ChangeDataShape& shape = kInvoiceChangeData);

}  // namespace hx::workspace
