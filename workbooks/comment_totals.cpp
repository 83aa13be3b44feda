#include "workbooks/comment_totals.h"

#include "workbooks/messages.h"
#include "workspace/messages.h"

namespace hx::workbooks {
namespace {

constexpr const char* kAmounts[] = {"tax", "igst", "cgst", "sgst", "cess"};
constexpr int kSums = 10;

std::string filed(import::Variant variant) {
  return variant == import::Variant::Gstr2a ? "sta IN ('Y', 'F')" : "trim(coalesce(sta, '')) <> ''";
}

std::string notFiled(import::Variant variant) {
  return variant == import::Variant::Gstr2a ? "sta = 'N'" : "sta IS NOT NULL AND trim(sta) = ''";
}

// The books and portal side of each amount, in the order of the sums.
std::vector<std::string> sumFields() {
  std::vector<std::string> fields;
  for (const char* a : kAmounts) {
    fields.push_back(std::string("to_") + a);
    fields.push_back(a);
  }
  return fields;
}

}  // namespace

std::vector<CommentBlock> commentBlocks(import::Variant variant) {
  namespace c = workspace::msg;
  const std::string matched(c::kMatched), minor(c::kMinorMatched), books(c::kNotInBooks),
      portal(c::notInPortal(variant));
  return {{msg::kMatchedSummaryTitle,
           "trim(com) = ? OR (trim(com) = ? AND " + filed(variant) + ")",
           {matched, minor}},
          {msg::kMissingSummaryTitle, "trim(com) IN (?, ?)", {books, portal}},
          // A row without a reverse-charge letter is not a reverse-charge row.
          {msg::kDifferenceSummaryTitle,
           "trim(com) NOT IN (?, ?, ?) AND coalesce(rev, '') NOT IN ('Y', 'y')",
           {matched, books, portal}},
          {msg::kNotFiledSummaryTitle, notFiled(variant), {}}};
}

std::vector<CommentTotal> commentTotalsInSql(const table::WorkingSet& ws, const CommentBlock& b) {
  std::string sql = "SELECT trim(com)";
  for (const std::string& f : sumFields()) sql += ", coalesce(sum(" + f + "), 0)";
  sql += " FROM RECON3 WHERE " + b.where + " GROUP BY trim(com) ORDER BY trim(com)";
  std::vector<CommentTotal> rows;
  ws.query(sql, b.params, [&](const table::Row& r) {
    CommentTotal& t = rows.emplace_back(CommentTotal{.comment = r.text(0)});
    for (int i = 0; i < kSums; ++i) t.sums[static_cast<std::size_t>(i)] = r.integer(i + 1);
    return true;
  });
  return rows;
}

// Each row brings its trimmed comment, whether each block takes it, and the amounts.
CommentTotalsPass::CommentTotalsPass(std::vector<CommentBlock> blocks) : groups_(blocks.size()) {
  along_.fields.push_back("trim(com)");
  for (CommentBlock& b : blocks) {
    along_.fields.push_back("(" + b.where + ")");
    for (table::SqlValue& p : b.params) along_.params.push_back(std::move(p));
  }
  for (std::string& f : sumFields()) along_.fields.push_back(std::move(f));
  along_.row = [this](const table::Row& r, int at) { add(r, at); };
  along_.complete = [this] { complete_ = true; };
}

// As SQL sums: nulls left out, and a block's sum of no value 0.
void CommentTotalsPass::add(const table::Row& r, int at) {
  using table::StorageClass;
  if (!handled_) return;
  const int firstSum = at + 1 + static_cast<int>(groups_.size());
  Sums values{};
  for (int i = 0; i < kSums; ++i) {
    const StorageClass c = r.storage(firstSum + i);
    if (c == StorageClass::Null) continue;
    if (c != StorageClass::Integer) {
      handled_ = false;
      return;
    }
    values[static_cast<std::size_t>(i)] = r.integer(firstSum + i);
  }
  const bool noComment = r.storage(at) == StorageClass::Null;
  const std::string_view comment = noComment ? std::string_view() : r.textView(at);
  for (std::size_t b = 0; b < groups_.size(); ++b) {
    const int taken = at + 1 + static_cast<int>(b);
    const StorageClass test = r.storage(taken);
    if (test != StorageClass::Null && test != StorageClass::Integer) {
      handled_ = false;
      return;
    }
    if (test == StorageClass::Null || r.integer(taken) == 0) continue;
    Groups& g = groups_[b];
    Sums* sums = nullptr;
    if (noComment) {
      if (!g.noComment) g.noComment.emplace();
      sums = &*g.noComment;
    } else {
      auto it = g.byComment.find(comment);
      if (it == g.byComment.end()) it = g.byComment.emplace(std::string(comment), Sums{}).first;
      sums = &it->second;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (__builtin_add_overflow((*sums)[i], values[i], &(*sums)[i])) handled_ = false;
    }
  }
}

std::optional<std::vector<CommentTotal>> CommentTotalsPass::rows(std::size_t block) const {
  if (!handled_ || !complete_) return std::nullopt;
  const Groups& g = groups_[block];
  std::vector<CommentTotal> out;
  if (g.noComment) out.push_back({.comment = "", .sums = *g.noComment});
  for (const auto& [comment, sums] : g.byComment) out.push_back({.comment = comment, .sums = sums});
  return out;
}

}  // namespace hx::workbooks
