#pragma once
// Field lists of the invoice workspace's working tables: the portal side (`portal2` raw rows,
// `PORTAL` one row per invoice, grid table `aTemp1`) and the own-record books side (`our_recoT`
// raw rows, `our_reco` one row per invoice, grid table `aTemp2`).

#include <string>
#include <vector>

#include "common/import/variant.h"
#include "common/table/working_set.h"

namespace hx::workspace {

inline constexpr const char* kPortal2 = "portal2";
inline constexpr const char* kPortal = "PORTAL";
inline constexpr const char* kATemp1 = "aTemp1";
inline constexpr const char* kOurRecoT = "our_recoT";
inline constexpr const char* kOurReco = "our_reco";
inline constexpr const char* kATemp2 = "aTemp2";
// The result set of a matching: every joined row, the result columns, the page-3 grid table.
inline constexpr const char* kRecon = "recon";
inline constexpr const char* kRecon2 = "RECON2";
inline constexpr const char* kRecon3 = "RECON3";
// First field of every grid table and of `our_reco`: the row's record number in its source.
inline constexpr const char* kRecno = "recno";

// Raw portal rows, one field per sheet column A..X: `sta` is C(1) for GSTR-2A, C(15) for GSTR-2B.
std::vector<table::Field> portal2Fields(import::Variant variant);
// `RE` (a copy of GSTIN), then the portal fields but `state`, amounts summed per invoice.
std::vector<table::Field> portalFields(import::Variant variant);
// `recno`, then the fields of `PORTAL` but `RE`.
std::vector<table::Field> aTemp1Fields(import::Variant variant);

// Raw own-record rows, one field per sheet column A..M.
std::vector<table::Field> ourRecoTFields();
// `recno`, the grouping keys, the summed amounts.
std::vector<table::Field> ourRecoFields();
// `recno`, the keys, the amounts, then `to_chk` and `to_bill1`.
std::vector<table::Field> aTemp2Fields();

// `aTemp2` from every own-record `our_reco` row in its order, with its record number.
void makeATemp2(table::WorkingSet& ws);

}  // namespace hx::workspace
