#pragma once
// The removal lists of the document-number normaliser: ordered literal patterns (financial-year
// markers and "B2B" separators) cut out of a number before its key is read. Each list is built
// once from its row table and never changes; repeats stand at each of their places.

#include <string>
#include <vector>

namespace hx::docno {

// One list per member of the normaliser family.
enum class List {
  InvoiceBooks,   // invoice workspace, books side (changebill): 415 patterns
  InvoicePortal,  // invoice workspace, portal side (changeportal): 413 patterns
  InvoiceChange,  // invoice workspace's change: the portal list with one run moved, 413 patterns
  Note,           // note workspace, both sides: 374 patterns
  Merge,          // merge windows' changeportal: 68 patterns; its strip set keeps the tilde
};

// The patterns of `list` in place order: place n is element n - 1.
const std::vector<std::string>& removalList(List list);

// Whether the strip step deletes `c` for `list` (blank, most marks, ASCII letters).
bool isStripped(unsigned char c, List list);

}  // namespace hx::docno
