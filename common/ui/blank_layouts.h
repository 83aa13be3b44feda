#pragma once
// The main window's two blank layout workbooks (excel: the own-record books layout; gstr2: the
// portal GSTR-2A layout). The readers hold the layouts and install their writers at start.

#include <functional>
#include <string>

namespace hx::ui {

struct BlankLayouts {
  // Writes a new workbook of one sheet at `path` (".xlsx" added when missing), replacing any
  // file there; returns the path written. Throws when the file cannot be written.
  using Writer = std::function<std::string(const std::string& path)>;
  Writer ownRecord;
  Writer gstr2;
};

}  // namespace hx::ui
