/*
 * Accumulates sums row by row while another reader goes over RECON3. along_ hands add() each row;
 * add() looks up which totals take it, calling ask() to run the SQL conditions only for a
 * combination not seen before, and adds the row's amounts. Results are given out only if complete_
 * was set at the end and handled_ stayed true; a single value it cannot treat clears handled_ for
 * good, and the caller falls back to its queries.
 */
#include "workbooks/total_summary_pass.h"

namespace hx::workbooks {
namespace {

constexpr int kTested = 3;  // the fields the blocks and totals test: com, sta, rev

}  // namespace

TotalSummaryPass::TotalSummaryPass(const table::WorkingSet& ws, std::vector<CommentBlock> blocks)
    : ws_(ws), blocks_(std::move(blocks)), groups_(blocks_.size()) {
  // Result column 0 is the trimmed comment, columns 1 to n the n block conditions, column n + 1
  // the reverse-charge one; ask() reads them by these positions.
  test_ = "SELECT trim(com)";
  for (const CommentBlock& b : blocks_) test_ += ", (" + b.where + ")";
  test_ += std::string(", (") + kReverseChargeRows + ") FROM (SELECT ? AS com, ? AS sta, ? AS rev)";
  along_.fields = {"com", "sta", "rev"};
  for (std::string& f : sumFields()) along_.fields.push_back(std::move(f));
  along_.row = [this](const table::Row& r, const std::vector<int>& columns) { add(r, columns); };
  along_.complete = [this] { complete_ = true; };
}

// The SQL on one row's comment, status and letter (texts or nulls).
std::optional<TotalSummaryPass::Takers> TotalSummaryPass::ask(const table::Row& r,
                                                              const std::vector<int>& columns) {
  using table::StorageClass;
  std::vector<table::SqlValue> params;
  // The blocks' values come first: they stand before the tested fields in the statement.
  for (const CommentBlock& b : blocks_)
    params.insert(params.end(), b.params.begin(), b.params.end());
  for (int i = 0; i < kTested; ++i) params.push_back(r.value(columns[static_cast<std::size_t>(i)]));
  std::optional<Takers> takers;
  ws_.query(test_, params, [&](const table::Row& t) {
    Takers out{.blocks = std::vector<Sums*>(blocks_.size(), nullptr)};
    for (std::size_t b = 0; b <= blocks_.size(); ++b) {
      const int at = 1 + static_cast<int>(b);
      const StorageClass c = t.storage(at);
      if (c != StorageClass::Null && c != StorageClass::Integer) return false;
      // A null condition does not take the row, just as in a WHERE.
      if (c == StorageClass::Null || t.integer(at) == 0) continue;
      if (b == blocks_.size()) {
        out.reverseCharge = true;
        continue;
      }
      // Takers keep pointers into groups_, so its size is fixed in the constructor, and std::map
      // entries stay put when others are inserted. Comments equal after trimming, such as "A" and
      // "A ", share one entry.
      Groups& g = groups_[b];
      if (t.storage(0) == StorageClass::Null) {
        // emplace() only the first time: a second key with a null comment but another status has
        // to add to the same sums, not reset them.
        out.blocks[b] = g.noComment ? &*g.noComment : &g.noComment.emplace();
      } else {
        out.blocks[b] = &g.byComment[t.text(0)];
      }
    }
    takers = std::move(out);
    return false;
  });
  return takers;
}

// As SQL sums: nulls left out, a sum of no value 0; false past 64 bits.
bool TotalSummaryPass::addTo(Sums& sums, const Sums& values) {
  bool fits = true;
  for (std::size_t i = 0; i < values.size(); ++i) {
    fits &= !__builtin_add_overflow(sums[i], values[i], &sums[i]);
  }
  return fits;
}

void TotalSummaryPass::add(const table::Row& r, const std::vector<int>& columns) {
  using table::StorageClass;
  if (!handled_) return;
  key_.clear();
  for (int i = 0; i < kTested; ++i) {
    const int column = columns[static_cast<std::size_t>(i)];
    const StorageClass c = r.storage(column);
    if (c == StorageClass::Null) {
      key_ += '\0';
      continue;
    }
    if (c != StorageClass::Text) {
      handled_ = false;
      return;
    }
    const std::string_view text = r.textView(column);
    const auto size = static_cast<std::uint32_t>(text.size());
    // The tag byte and the length keep keys apart: "AB" then "C" differs from "A" then "BC", and a
    // null differs from an empty text.
    key_ += '\1';
    key_.append(reinterpret_cast<const char*>(&size), sizeof size);
    key_ += text;
  }
  auto it = takers_.find(key_);
  if (it == takers_.end()) {
    std::optional<Takers> asked = ask(r, columns);
    if (!asked) {
      handled_ = false;
      return;
    }
    it = takers_.emplace(key_, std::move(*asked)).first;
  }
  Sums values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int column = columns[kTested + i];
    const StorageClass c = r.storage(column);
    if (c == StorageClass::Null) continue;
    if (c != StorageClass::Integer) {
      handled_ = false;
      return;
    }
    values[i] = r.integer(column);
  }
  const Takers& takers = it->second;
  bool fits = addTo(all_.sums, values);
  ++all_.rows;
  if (takers.reverseCharge) {
    fits &= addTo(reverseCharge_.sums, values);
    ++reverseCharge_.rows;
  }
  for (Sums* sums : takers.blocks) {
    if (sums) fits &= addTo(*sums, values);
  }
  handled_ = fits;
}

std::optional<std::vector<CommentTotal>> TotalSummaryPass::rows(std::size_t block) const {
  // An empty list is a valid answer, meaning the block took no row; nullopt means the caller must
  // query.
  if (!handled_ || !complete_) return std::nullopt;
  const Groups& g = groups_[block];
  std::vector<CommentTotal> out;
  // Null sorts before any text, so its group comes first.
  if (g.noComment) out.push_back({.comment = "", .sums = *g.noComment});
  for (const auto& [comment, sums] : g.byComment) out.push_back({.comment = comment, .sums = sums});
  return out;
}

std::optional<RowsTotal> TotalSummaryPass::allRows() const {
  if (!handled_ || !complete_) return std::nullopt;
  return all_;
}

std::optional<RowsTotal> TotalSummaryPass::reverseChargeRows() const {
  if (!handled_ || !complete_) return std::nullopt;
  return reverseCharge_;
}

}  // namespace hx::workbooks
