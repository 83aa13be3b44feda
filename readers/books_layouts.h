#pragma once
// The accounting-package purchase exports that page 2 of the invoice workspace reads, one
// descriptor each: the raw columns by sheet position, the column formats, the row filters in their
// order and the cleaning steps. One pipeline (books_reader.h) runs every entry.

#include <span>
#include <string_view>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/route_params.h"
#include "workspace/sheet_import.h"

namespace hx::readers {

// The books working set a reader fills: the Tally shape (layout code 'T') or the own-record
// shape ('O').
enum class BooksShape { Tally, OwnRecord };

// Row filters, run in the order a layout lists them, before any value is cleaned.
enum class RowFilter {
  BlankRow,    // date, GSTIN, supplier and number blank, the five amounts zero
  BlankGstin,  // GSTIN blank
  GstinStart,  // the route's GSTIN-start test, in the route's mode
};

// One raw column: text C(width), number N(width, 2), or a nullable text.
struct RawColumn {
  enum Kind { C, N, Nullable } kind;
  std::string_view name;
  int width;
};

struct BooksLayout {
  const RouteParams& route;
  BooksShape shape;
  std::span<const RawColumn> columns;  // sheet column A first
  std::span<const ColumnFormatRange> formats;
  std::span<const RowFilter> filters;
  bool lineBreakCleanup = false;  // columns A and B lose their line breaks and outer blanks
  int gstinCut = 0;               // the GSTIN's first characters kept before trimming; 0 all
  bool trimInvno = false;         // the number trimmed at both ends before grouping
  bool markerToCapitals = false;  // the marker trimmed and upper-cased; else taken as read
  bool serialDates = false;       // Excel day numbers in the date column become dates

  char layoutCode() const { return shape == BooksShape::Tally ? 'T' : 'O'; }
  // The raw table `our_recoT` of this layout.
  std::vector<Field> rawFields() const;
};

extern const BooksLayout kTally;    // Tally ERP 9 purchase register
extern const BooksLayout kTallyp9;  // TallyPrime purchase register, two heading rows
extern const BooksLayout kAce;      // ACE, one row per item line
extern const BooksLayout kMarg;
extern const BooksLayout kBusy;

}  // namespace hx::readers
