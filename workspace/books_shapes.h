#pragma once
// The two shapes the invoice workspace's books come in, as data: the own-record shape and the
// Tally shape. What differs between them (the grid, the matcher, Change Data, the search) is a
// field here, so no code compares the stored Layout code itself.

#include <string>
#include <vector>

#include "common/ui/grid_layout.h"
#include "workspace/invoice_matching.h"

namespace hx::workspace {

struct BooksShape {
  char code;                   // the stored Layout code
  ui::GridLayout (*grid)();    // the books grid's layout
  bool relaysPortalGrid;       // a books load lays the portal grid out again
  MatchMethod method;          // the matcher Start Reconciliation runs
  bool changeDataShowsType;    // Change Data shows the document type
  bool changeDataWritesBill1;  // Change Data writes the number into `to_bill1` too
  // The books grid's columns after its record number; the search's rows in GSTIN order or not.
  std::vector<std::string> gridColumns;
  bool foundInGstinOrder;
};

inline constexpr char kOwnRecordCode = 'O';
inline constexpr char kTallyCode = 'T';

const BooksShape& ownRecordShape();
const BooksShape& tallyShape();
// The shape of a Layout code; nullptr for a blank code (no books loaded) or any other.
const BooksShape* booksShape(char layoutCode);

// Whether a Layout code names a books shape.
inline bool isBooksLayout(char layoutCode) { return booksShape(layoutCode) != nullptr; }

}  // namespace hx::workspace
