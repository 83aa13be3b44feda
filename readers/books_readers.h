#pragma once
// The readers of accounting-package purchase exports, books side: Tally ERP 9, TallyPrime and ACE
// fill the Tally shape of the books working set (layout code 'T'), Marg and Busy the own-record
// shape ('O'). Each is one descriptor run by the shared reader pipeline.

#include <span>
#include <string_view>

#include "readers/reader_pipeline.h"

namespace hx::readers {

// The workspaces' own books loaders: the own-record purchase layout (page-2 totals) and the Tally
// note workbook of the note workspace.
const ReaderDescriptor& our_reco();
const ReaderDescriptor& tallycrdr();
// The package readers in the order of their page-2 buttons: Tally ERP 9 (title rows, line breaks
// in A and B), ACE (one row per item line), Busy, Marg, TallyPrime (two heading rows, every row's
// GSTIN tested).
std::span<const ReaderDescriptor> booksReaders();
// The one of them whose method name is `method`; throws std::invalid_argument for none.
const ReaderDescriptor& booksReader(std::string_view method);

}  // namespace hx::readers
