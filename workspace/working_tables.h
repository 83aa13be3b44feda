#pragma once
// Field lists of the invoice workspace's working tables: the portal side (`portal2` raw rows,
// `PORTAL` one row per invoice, grid table `aTemp1`) and the own-record books side (`our_recoT`
// raw rows, `our_reco` one row per invoice, grid table `aTemp2`).

#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/variant.h"

namespace hx {

inline constexpr const char* kPortal2 = "portal2";
inline constexpr const char* kPortal = "PORTAL";
inline constexpr const char* kATemp1 = "aTemp1";
inline constexpr const char* kOurRecoT = "our_recoT";
inline constexpr const char* kOurReco = "our_reco";
inline constexpr const char* kATemp2 = "aTemp2";
// First field of every grid table and of `our_reco`: the row's record number in its source.
inline constexpr const char* kRecno = "recno";

// Raw portal rows, one field per sheet column A..X: `sta` is C(1) for GSTR-2A, C(15) for GSTR-2B.
std::vector<Field> portal2Fields(Variant variant);
// `RE` (a copy of GSTIN), then the portal fields but `state`, amounts summed per invoice.
std::vector<Field> portalFields(Variant variant);
// `recno`, then the fields of `PORTAL` but `RE`.
std::vector<Field> aTemp1Fields(Variant variant);

// Raw own-record rows, one field per sheet column A..M.
std::vector<Field> ourRecoTFields();
// `recno`, the grouping keys, the summed amounts.
std::vector<Field> ourRecoFields();
// `recno`, the keys, the amounts, then `to_chk` and `to_bill1`.
std::vector<Field> aTemp2Fields();

}  // namespace hx
