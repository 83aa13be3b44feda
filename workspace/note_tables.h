#pragma once
// Field lists of the note workspace's working tables: the portal side in its note shape
// (`portal2` raw rows, `PORTAL` one row per note, grid table `aTemp1`), the books side in the Tally
// note shape (`our_recoT`, `our_reco`, `aTemp2`) and the note result set (`recon`, `RECON2`,
// `RECON3`). The table names are those of working_tables.h; only the shapes differ.

#include <vector>

#include "common/table/working_set.h"
#include "workspace/working_tables.h"

namespace hx::workspace {

inline constexpr const char* kOurReco1 = "our_reco1";

// Raw portal notes: GSTIN .. status, then `bill1` and the nullable `comments`.
std::vector<table::Field> notePortal2Fields();
// `RE` (a copy of GSTIN), the grouping keys and sums; `reason` and `days` are not kept.
std::vector<table::Field> notePortalFields();
// `recno`, then the fields of `PORTAL` but `RE`: 16 columns.
std::vector<table::Field> noteATemp1Fields();

// Raw Tally notes, 22 fields; the marker `to_chk` is logical.
std::vector<table::Field> noteOurRecoTFields();
// `recno`, then one row per note: keys, marker, sums, status, type and key.
std::vector<table::Field> noteOurRecoFields();
// `recno`, then the grid's 17 columns ending `to_chk`, `to_bill1`: 18 columns.
std::vector<table::Field> noteATemp2Fields();

// `aTemp2` from every `our_reco` row in its order, each with its record number first.
void makeNoteATemp2(table::WorkingSet& ws);

// The joined rows of the note matching, portal side, books side, comment, differences, keys.
std::vector<table::Field> noteReconFields();
// `recno`, then the 23 result columns: `gstin` .. `comments`, `to_chk` (24 columns).
std::vector<table::Field> noteResultFields();

}  // namespace hx::workspace
