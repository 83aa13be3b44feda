#pragma once
// The grid of portal invoice lines, as the reconciliation workspace's portal page and the merge
// windows both show it: the record number, the invoice and its amounts, then seven columns of
// filing status whose captions differ by return and by window.

#include "common/ui/grid_layout.h"

namespace hx::ui {

// Captions of the seven columns after the cess, named for the fields they show, and what the
// last two must show whole (empty: their caption decides).
struct InvoiceStatusCaptions {
  const char* sta;
  const char* filedt;
  const char* fperiod;
  const char* sta3b;
  const char* amend;
  const char* timeAmnd;
  const char* cncldt;
  const char* timeAmndFit = "";
  const char* cncldtFit = "";
};

// The 21 columns, every caption on `colour`; the amendment columns show ClearTax's original
// invoice date and number where a table carries those instead.
GridLayout invoiceGrid(const InvoiceStatusCaptions& status, Rgb colour);

}  // namespace hx::ui
