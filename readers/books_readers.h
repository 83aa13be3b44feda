#pragma once
// The readers of accounting-package purchase exports, books side: Tally ERP 9, TallyPrime and ACE
// fill the Tally shape of the books working set (layout code 'T'), Marg and Busy the own-record
// shape ('O'). Each is one descriptor run by the shared reader pipeline.

#include <span>

#include "readers/reader_pipeline.h"

namespace hx::readers {

// The layout codes of the books working set's two shapes.
inline constexpr char kTallyShape = 'T';
inline constexpr char kOwnRecordShape = 'O';

// The workspaces' own books loaders: the own-record purchase layout (page-2 totals) and the Tally
// note workbook of the note workspace.
const ReaderDescriptor& our_reco();
const ReaderDescriptor& tallycrdr();
const ReaderDescriptor& tally();    // Tally ERP 9: title rows, line breaks in A and B
const ReaderDescriptor& tallyp9();  // TallyPrime: two heading rows, every row's GSTIN tested
const ReaderDescriptor& ace();      // ACE: one row per item line
const ReaderDescriptor& marg();
const ReaderDescriptor& busy();

// A page-2 reader: its caption, its descriptor and the layout code its books rows take.
struct BooksReader {
  const char* caption;
  const ReaderDescriptor* reader;
  char layoutCode;
};

// The five in the order of their page-2 buttons.
std::span<const BooksReader> booksReaders();

}  // namespace hx::readers
