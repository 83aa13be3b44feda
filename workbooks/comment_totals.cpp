/*
 * Builds the SQL conditions of the four comment blocks and totals RECON3 by them. commentBlocks
 * pairs each condition with its bound values, and commentTotalsInSql places that condition in a
 * grouped query.
 */
#include "workbooks/comment_totals.h"

#include "workbooks/messages.h"
#include "workspace/messages.h"

namespace hx::workbooks {
namespace {

constexpr const char* kAmounts[] = {"tax", "igst", "cgst", "sgst", "cess"};
// Five amounts on two sides; this must equal the size of CommentTotal::sums.
constexpr int kSums = 10;

std::string filed(import::Variant variant) {
  return variant == import::Variant::Gstr2a ? "sta IN ('Y', 'F')" : "trim(coalesce(sta, '')) <> ''";
}

// A NULL sta counts as neither filed nor not filed in both variants.
std::string notFiled(import::Variant variant) {
  return variant == import::Variant::Gstr2a ? "sta = 'N'" : "sta IS NOT NULL AND trim(sta) = ''";
}

}  // namespace

std::vector<std::string> sumFields() {
  std::vector<std::string> fields;
  for (const char* a : kAmounts) {
    fields.push_back(std::string("to_") + a);
    fields.push_back(a);
  }
  return fields;
}

std::vector<CommentBlock> commentBlocks(import::Variant variant) {
  namespace c = workspace::msg;
  const std::string matched(c::kMatched), minor(c::kMinorMatched), books(c::kNotInBooks),
      portal(c::notInPortal(variant));
  // Values are listed in the order of the question marks. Blocks may overlap: a matched GSTR-2A
  // row with sta 'N' is in the first and the fourth.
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
    // Column 0 is the comment, so sum 0 is read from column 1.
    for (int i = 0; i < kSums; ++i) t.sums[static_cast<std::size_t>(i)] = r.integer(i + 1);
    return true;
  });
  return rows;
}

}  // namespace hx::workbooks
