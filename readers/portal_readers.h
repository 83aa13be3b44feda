#pragma once
// The readers of the portal side: the portal statement's invoice and note sheets, and the
// GST-software exports (eight invoice layouts for the invoice workspace's page 1, the ClearTax
// note layout for the note workspace's page 1). Each is one descriptor run by the shared reader
// pipeline.

#include <span>
#include <string_view>

#include "readers/reader_pipeline.h"

namespace hx::readers {

// What a reader's grouping into `PORTAL` does differently from the portal's own loader.
enum class InvoiceGrouping {
  Standard,         // rate and reverse charge as the lines give them: rates summed
  OriginalInvoice,  // `oinvdt` and `oinvno` in the places of `amend` and `timeAmnd`
  NoRateColumns,    // the layout has neither rate nor reverse charge: `rev` blank, `gst` 0
  PerRate,          // the rate is a group key: one row per rate of an invoice
};

// Where a reader's raw `bill1` (a group key until the match key replaces it) comes from.
enum class Bill1Source {
  TrimmedInvno,  // the invoice number trimmed, before its non-breaking spaces go
  AsRead,        // the sheet's own column
  CleanedInvno,  // the invoice number once cleaned
};

// The portal statement's B2B sheet (page-1 totals) and its note sheet, both windows.
const ReaderDescriptor& gstr_2a();
const ReaderDescriptor& gstr_2a_crdr();
// The GST-software readers in the order of their page-1 buttons: the eight invoice layouts of the
// invoice workspace, the ClearTax note layout of the note workspace.
std::span<const ReaderDescriptor> invoicePortalReaders();
std::span<const ReaderDescriptor> notePortalReaders();
// The one of them whose method name is `method`; throws std::invalid_argument for none.
const ReaderDescriptor& portalReader(std::string_view method);

// The parts the invoice descriptors share, built from their variant values.
// `dateFields` are the dates the grouped rows keep; a day/month/year text there becomes dd-mm-yyyy.
std::vector<RowStep> invoiceRowSteps(Bill1Source bill1, std::vector<std::string> dateFields);
std::vector<GroupedColumn> invoiceGrouping(InvoiceGrouping grouping);

}  // namespace hx::readers
