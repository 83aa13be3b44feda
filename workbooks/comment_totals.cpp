#include "workbooks/comment_totals.h"

#include "workbooks/messages.h"
#include "workspace/messages.h"

namespace hx::workbooks {
namespace {

constexpr const char* kAmounts[] = {"tax", "igst", "cgst", "sgst", "cess"};
constexpr int kSums = 10;
constexpr int kTested = 3;  // the fields the blocks test: com, sta, rev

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

CommentTotalsPass::CommentTotalsPass(const table::WorkingSet& ws, std::vector<CommentBlock> blocks)
    : ws_(ws), blocks_(std::move(blocks)), groups_(blocks_.size()) {
  test_ = "SELECT trim(com)";
  for (const CommentBlock& b : blocks_) test_ += ", (" + b.where + ")";
  test_ += " FROM (SELECT ? AS com, ? AS sta, ? AS rev)";
  along_.fields = {"com", "sta", "rev"};
  for (std::string& f : sumFields()) along_.fields.push_back(std::move(f));
  along_.row = [this](const table::Row& r, const std::vector<int>& columns) { add(r, columns); };
  along_.complete = [this] { complete_ = true; };
}

// The blocks' SQL on one row's comment, status and letter (texts or nulls): where each block's
// sums of them go.
std::optional<CommentTotalsPass::Takers> CommentTotalsPass::ask(const table::Row& r,
                                                                const std::vector<int>& columns) {
  using table::StorageClass;
  std::vector<table::SqlValue> params;
  for (const CommentBlock& b : blocks_)
    params.insert(params.end(), b.params.begin(), b.params.end());
  for (int i = 0; i < kTested; ++i) params.push_back(r.value(columns[static_cast<std::size_t>(i)]));
  std::optional<Takers> takers;
  ws_.query(test_, params, [&](const table::Row& t) {
    Takers out(blocks_.size(), nullptr);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const int at = 1 + static_cast<int>(b);
      const StorageClass c = t.storage(at);
      if (c != StorageClass::Null && c != StorageClass::Integer) return false;
      if (c == StorageClass::Null || t.integer(at) == 0) continue;
      Groups& g = groups_[b];
      if (t.storage(0) == StorageClass::Null) {
        out[b] = g.noComment ? &*g.noComment : &g.noComment.emplace();
      } else {
        out[b] = &g.byComment[t.text(0)];
      }
    }
    takers = std::move(out);
    return false;
  });
  return takers;
}

// As SQL sums: nulls left out, and a block's sum of no value 0.
void CommentTotalsPass::add(const table::Row& r, const std::vector<int>& columns) {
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
  for (int i = 0; i < kSums; ++i) {
    const int column = columns[static_cast<std::size_t>(kTested + i)];
    const StorageClass c = r.storage(column);
    if (c == StorageClass::Null) continue;
    if (c != StorageClass::Integer) {
      handled_ = false;
      return;
    }
    values[static_cast<std::size_t>(i)] = r.integer(column);
  }
  for (Sums* sums : it->second) {
    if (!sums) continue;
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
