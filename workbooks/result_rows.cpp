#include "workbooks/result_rows.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <unordered_map>

#include "common/text/ascii_case.h"
#include "workbooks/party_summary.h"

namespace hx::workbooks {

std::int64_t removeBlankResultRows(table::WorkingSet& ws, const char* taxable) {
  std::string where;
  for (const char* f : {"gstin", "to_date", "date", "to_invno", "invno"}) {
    where +=
        std::string(where.empty() ? "" : " AND ") + f + " IS NOT NULL AND trim(" + f + ") = ''";
  }
  const std::string t = table::WorkingSet::quote(taxable);
  return ws.exec("DELETE FROM RECON3 WHERE " + where + " AND " + t + " = 0 AND " +
                 table::WorkingSet::quote(std::string("to_") + taxable) + " = 0");
}

namespace {

const char* const kAmounts[] = {"", "IGST", "CGST", "SGST", "CESS"};  // the first: the taxable

std::vector<std::string> amountNames(const SummarySource& s) {
  std::vector<std::string> names{text::upperAscii(s.taxable)};
  names.insert(names.end(), std::begin(kAmounts) + 1, std::end(kAmounts));
  return names;
}

std::string summarySql(const SummarySource& s) {
  const std::string comment = table::WorkingSet::quote(s.comment);
  std::string sql = "CREATE TABLE RESULT AS SELECT gstin AS GSTIN, " +
                    table::WorkingSet::quote(s.supplier) + ", count(*) AS CNT";
  const std::vector<std::string> amounts = amountNames(s);
  for (const std::string& a : amounts) {
    sql += ", sum(to_" + a + ") AS TO_" + a + ", sum(" + a + ") AS " + a;
  }
  for (const std::string& a : amounts) sql += ", sum(dif_" + a + ") AS DIF_" + a;
  for (const CommentCount& c : s.counts) {
    sql +=
        ", count(CASE WHEN comment_ = upper(?) THEN 1 END) AS " + table::WorkingSet::quote(c.field);
  }
  // Each row's comment is trimmed and put in capitals once, not once per count: LIMIT -1 keeps
  // the inner query from being merged into the outer one, and it passes on only the fields the
  // sums read. With min() the one aggregate that picks a row, the supplier is that of the
  // GSTIN's first row.
  std::string fields = "gstin, " + table::WorkingSet::quote(s.supplier) + ", recno";
  for (const std::string& a : amounts) fields += ", to_" + a + ", " + a + ", dif_" + a;
  return sql + ", min(recno) AS first FROM (SELECT " + fields + ", upper(trim(" + comment +
         ")) AS comment_ FROM RECON3 LIMIT -1) GROUP BY gstin ORDER BY gstin";
}

std::vector<table::SqlValue> commentParams(const SummarySource& s) {
  std::vector<table::SqlValue> params;
  for (const CommentCount& c : s.counts) params.emplace_back(std::string(c.comment));
  return params;
}

constexpr int kSums = 15;

// One GSTIN's rows: the supplier of its first row (the lowest recno), the row count and the
// fifteen sums in the order of the result's columns (a sum stays null until a value comes); its
// comment counts stand in Groups::counts from `countsAt` on.
struct GstinGroup {
  table::SqlValue supplier{};
  std::int64_t first = 0;
  std::int64_t rows = 0;
  std::array<std::int64_t, kSums> sums{};
  std::uint16_t summed = 0;  // a bit per sum that has had a value
  std::uint32_t countsAt = 0;
};

// The groups of RECON3 keyed by GSTIN (null apart). RECON3 is built in GSTIN order, so the groups
// are kept in the order they come, and looked up by key only once a GSTIN comes out of order.
struct Groups {
  bool ordered = true;
  std::deque<std::pair<std::string, GstinGroup>> inOrder;  // while `ordered`
  std::unordered_map<std::string, GstinGroup> byGstin;     // once not
  std::optional<GstinGroup> nullGstin;
  std::vector<std::int64_t> counts;
  std::size_t countsPerGroup = 0;

  GstinGroup& of(std::string_view gstin) {
    if (ordered) {
      if (!inOrder.empty() && inOrder.back().first == gstin) return inOrder.back().second;
      if (inOrder.empty() || inOrder.back().first < gstin) {
        return inOrder.emplace_back(std::string(gstin), GstinGroup{}).second;
      }
      ordered = false;
      for (auto& [key, group] : inOrder) byGstin.emplace(std::move(key), group);
      inOrder.clear();
    }
    return byGstin[std::string(gstin)];
  }
};

// The fields a row is grouped by, in this order: GSTIN, supplier, recno, the fifteen sums in the
// order of the result's (TO_x and x of each amount, then DIF_x), the comment in capitals.
std::vector<std::string> groupedFields(const SummarySource& s) {
  const std::vector<std::string> amounts = amountNames(s);
  std::vector<std::string> fields{"gstin", table::WorkingSet::quote(s.supplier), "recno"};
  for (const std::string& a : amounts) {
    fields.push_back("to_" + a);
    fields.push_back(a);
  }
  for (const std::string& a : amounts) fields.push_back("dif_" + a);
  fields.push_back("upper(trim(" + table::WorkingSet::quote(s.comment) + "))");
  return fields;
}

constexpr int kGstinAt = 0, kSupplierAt = 1, kRecnoAt = 2, kSumsAt = 3, kCommentAt = 3 + kSums;

// Adds a row to its group, field i of groupedFields in column `at[i]`; false for a value outside
// what the pass handles. Each value is read in its own type.
bool addRow(const table::Row& r, const std::vector<int>& at, const std::vector<std::string>& wanted,
            Groups& groups) {
  using table::StorageClass;
  const StorageClass gstin = r.storage(at[kGstinAt]);
  if ((gstin != StorageClass::Text && gstin != StorageClass::Null) ||
      r.storage(at[kRecnoAt]) != StorageClass::Integer) {
    return false;
  }
  std::array<std::int64_t, kSums> values{};
  std::uint16_t present = 0;  // a bit per amount that is not null
  for (int i = 0; i < kSums; ++i) {
    const int column = at[static_cast<std::size_t>(kSumsAt + i)];
    const StorageClass c = r.storage(column);
    if (c == StorageClass::Null) continue;
    if (c != StorageClass::Integer) return false;
    values[static_cast<std::size_t>(i)] = r.integer(column);
    present = static_cast<std::uint16_t>(present | (1u << i));
  }
  if (gstin == StorageClass::Null && !groups.nullGstin) groups.nullGstin.emplace();
  GstinGroup& g =
      gstin == StorageClass::Null ? *groups.nullGstin : groups.of(r.textView(at[kGstinAt]));
  if (g.rows == 0) {
    g.countsAt = static_cast<std::uint32_t>(groups.counts.size());
    groups.counts.resize(groups.counts.size() + wanted.size());
  }
  const std::int64_t recno = r.integer(at[kRecnoAt]);
  if (g.rows++ == 0 || recno < g.first) {
    g.first = recno;
    g.supplier = r.value(at[kSupplierAt]);
  }
  for (std::size_t i = 0; i < kSums; ++i) {
    if (__builtin_add_overflow(g.sums[i], values[i], &g.sums[i])) return false;
  }
  g.summed = static_cast<std::uint16_t>(g.summed | present);
  if (r.storage(at[kCommentAt]) != StorageClass::Null) {
    const std::string_view comment = r.textView(at[kCommentAt]);
    for (std::size_t c = 0; c < wanted.size(); ++c) {
      groups.counts[g.countsAt + c] += comment == wanted[c];
    }
  }
  return true;
}

std::vector<table::SqlValue> resultRow(const table::SqlValue& gstin, const GstinGroup& g,
                                       const Groups& groups) {
  std::vector<table::SqlValue> row{gstin, g.supplier, g.rows};
  for (int i = 0; i < kSums; ++i) {
    if (g.summed & (1u << i)) {
      row.emplace_back(g.sums[static_cast<std::size_t>(i)]);
    } else {
      row.emplace_back();
    }
  }
  for (std::size_t c = 0; c < groups.countsPerGroup; ++c) {
    row.emplace_back(groups.counts[g.countsAt + c]);
  }
  row.emplace_back(g.first);
  return row;
}

// SQLite's affinity of a declared column type is TEXT or none: a text stored there stays that
// text.
bool keepsTexts(std::string type) {
  type = text::upperAscii(type);
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("INT")) return false;
  return has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.empty();
}

// Whether the groups' texts (GSTIN and supplier) are stored in RESULT as they stand, so the rows
// handed over are the rows a read gives back.
bool storedAsGiven(const table::WorkingSet& ws, const Groups& groups) {
  auto textual = [](const GstinGroup& g) {
    return std::holds_alternative<std::string>(g.supplier) ||
           std::holds_alternative<std::monostate>(g.supplier);
  };
  if (groups.nullGstin && !textual(*groups.nullGstin)) return false;
  for (const auto& [gstin, g] : groups.inOrder) {
    if (!textual(g)) return false;
  }
  for (const auto& [gstin, g] : groups.byGstin) {
    if (!textual(g)) return false;
  }
  bool keeps = true;
  ws.query("SELECT type FROM pragma_table_info(?) LIMIT 2", {std::string(kResultTable)},
           [&](const table::Row& r) { return keeps = keepsTexts(r.text(0)); });
  return keeps;
}

// The groups into RESULT in GSTIN order (null first, then as the bytes sort), RESULT made with
// the columns and types the statement gives it; each row handed over too when asked and the rows
// are stored as given. Returns whether they were handed over.
bool writeGroups(table::WorkingSet& ws, const SummarySource& s, Groups& groups,
                 const RowHandOver* handOver) {
  ws.exec(summarySql(s) + " LIMIT 0", commentParams(s));
  std::vector<std::pair<const std::string*, const GstinGroup*>> order;
  order.reserve(groups.inOrder.size() + groups.byGstin.size());
  for (const auto& [gstin, g] : groups.inOrder) order.emplace_back(&gstin, &g);
  for (const auto& [gstin, g] : groups.byGstin) order.emplace_back(&gstin, &g);
  if (!groups.ordered) {
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return *a.first < *b.first; });
  }
  const std::vector<std::string> columns = ws.columns(kResultTable);
  const bool handing = handOver && storedAsGiven(ws, groups);
  if (handing) handOver->columns(columns);
  table::WorkingSet::Inserter rows(ws, kResultTable, columns, 64);
  auto write = [&](std::vector<table::SqlValue>&& row) {
    if (handing) handOver->row(row);
    rows.addValues(std::move(row));
  };
  if (groups.nullGstin) write(resultRow({}, *groups.nullGstin, groups));
  for (const auto& [gstin, g] : order) write(resultRow(*gstin, *g, groups));
  rows.finish();
  return handing;
}

}  // namespace

struct GstinSummaryPass::State {
  SummarySource source;
  const PassAlong* also = nullptr;
  std::size_t ownFields = 0;
  std::vector<int> alsoColumns;
  std::vector<std::string> wanted;  // the counted comments in capitals
  Groups groups;
  bool handled = true;
  bool complete = false;
  PassAlong along;

  void row(const table::Row& r, const std::vector<int>& columns) {
    if (!handled) return;
    handled = addRow(r, columns, wanted, groups);
    if (!handled || !also) return;
    if (alsoColumns.empty()) alsoColumns.assign(columns.begin() + ownFields, columns.end());
    also->row(r, alsoColumns);
  }
};

GstinSummaryPass::GstinSummaryPass(SummarySource source, const PassAlong* also)
    : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.source = std::move(source);
  st.also = also;
  for (const CommentCount& c : st.source.counts) st.wanted.push_back(text::upperAscii(c.comment));
  st.groups.countsPerGroup = st.wanted.size();
  st.along.fields = groupedFields(st.source);
  st.ownFields = st.along.fields.size();
  if (also) st.along.fields.insert(st.along.fields.end(), also->fields.begin(), also->fields.end());
  st.along.row = [&st](const table::Row& r, const std::vector<int>& columns) {
    st.row(r, columns);
  };
  // What rides along is complete only when every row reached it.
  st.along.complete = [&st] {
    st.complete = true;
    if (st.handled && st.also) st.also->complete();
  };
}

GstinSummaryPass::~GstinSummaryPass() = default;

const PassAlong& GstinSummaryPass::along() const { return state_->along; }

std::optional<bool> GstinSummaryPass::write(table::WorkingSet& ws, const RowHandOver* handOver) {
  State& st = *state_;
  if (!st.handled || !st.complete) return std::nullopt;
  table::Transaction t(ws);
  ws.dropTable(kResultTable);
  const bool handed = writeGroups(ws, st.source, st.groups, handOver);
  t.commit();
  st.groups = Groups{};
  st.complete = false;  // written once
  return handed;
}

bool summariseByGstin(table::WorkingSet& ws, const SummarySource& s, const RowHandOver* handOver,
                      const PassAlong* along) {
  GstinSummaryPass pass(s, along);
  std::vector<std::string> fields;
  const std::vector<int> columns = selectAlong(fields, pass.along());
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + fields[i];
  ws.query(sql + " FROM RECON3", {}, [&](const table::Row& r) {
    pass.along().row(r, columns);
    return true;
  });
  pass.along().complete();
  if (const std::optional<bool> handed = pass.write(ws, handOver)) return *handed;
  summariseByGstinInSql(ws, s);
  return false;
}

void summariseByGstinInSql(table::WorkingSet& ws, const SummarySource& s) {
  table::Transaction t(ws);
  ws.dropTable(kResultTable);
  ws.exec(summarySql(s), commentParams(s));
  t.commit();
}

}  // namespace hx::workbooks
