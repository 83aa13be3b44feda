#include "docno/normaliser.h"

#include <sqlite3.h>

#include <new>
#include <string_view>

#include "docno/match_key.h"

namespace hx::docno {
namespace {

constexpr const char* kKeySql = "docno_key";

struct KeyTarget {
  List list;
  int width;  // the key field's width
};

// docno_key(value): the key of a text value under the list the call was registered with; a null
// value counts as empty.
void keySql(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* target = static_cast<const KeyTarget*>(sqlite3_user_data(ctx));
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  std::string_view value =
      text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])))
           : std::string_view();
  try {
    const std::string k = keyFieldValue(value, target->list, target->width);
    sqlite3_result_text(ctx, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);  // nothing may unwind through SQLite
  }
}

int keyFieldWidth(const table::WorkingSet& ws, const std::string& table,
                  const std::string& keyField) {
  for (const table::Field& f : ws.fields(table)) {
    if (f.type == table::FieldType::Text && f.width > 0 &&
        sqlite3_stricmp(f.name.c_str(), keyField.c_str()) == 0) {
      return f.width;
    }
  }
  return kKeyWidth;
}

std::string quoted(const std::string& name) { return table::WorkingSet::quote(name); }

}  // namespace

std::string keyFieldValue(std::string_view value, List list, int width) {
  // The value under work lives in the key field, so a longer source is cut to its width first.
  std::string cut;
  if (value.size() > static_cast<std::size_t>(width)) {
    cut = table::WorkingSet::fitText(value, width);
    value = cut;
  }
  return table::WorkingSet::fitText(key(value, list), width);
}

void rekeyColumn(table::WorkingSet& ws, const std::string& table, const std::string& sourceField,
                 const std::string& keyField, List list) {
  const std::string sql = "UPDATE " + quoted(table) + " SET " + quoted(keyField) + " = " + kKeySql +
                          "(" + quoted(sourceField) + ")";
  KeyTarget target{list, keyFieldWidth(ws, table, keyField)};
  if (sqlite3_create_function(ws.handle(), kKeySql, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &target,
                              keySql, nullptr, nullptr) != SQLITE_OK) {
    throw table::TableError(std::string("cannot register ") + kKeySql);
  }
  // The function points at this frame's target: unregister it whatever the update does.
  struct Unregister {
    sqlite3* db;
    ~Unregister() {
      sqlite3_create_function(db, kKeySql, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    }
  } unregister{ws.handle()};
  ws.exec(sql);
}

namespace invoice {
void changebill(table::WorkingSet& ws, const std::string& mour) {
  rekeyColumn(ws, mour, "to_invno", "to_bill1", List::InvoiceBooks);
}
void changeportal(table::WorkingSet& ws, const std::string& table) {
  rekeyColumn(ws, table, "bill1", "bill1", List::InvoicePortal);
}
void change(table::WorkingSet& ws, const std::string& table) {
  rekeyColumn(ws, table, "bill1", "bill1", List::InvoiceChange);
}
}  // namespace invoice

namespace note {
void changebill(table::WorkingSet& ws, const std::string& table) {
  rekeyColumn(ws, table, "to_bill1", "to_bill1", List::Note);
}
void changeportal(table::WorkingSet& ws, const std::string& table) {
  rekeyColumn(ws, table, "bill1", "bill1", List::Note);
}
}  // namespace note

namespace merge {
void changeportal(table::WorkingSet& ws, const std::string& table) {
  rekeyColumn(ws, table, "bill1", "bill1", List::Merge);
}
}  // namespace merge

}  // namespace hx::docno
