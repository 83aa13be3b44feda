#pragma once
// The main window's two blank layout workbooks: the own-record books layout (ten columns) and
// the portal GSTR-2A layout with its title rows (sixteen columns).

#include <string>

namespace hx::xlsx {
class SheetBuilder;
}

namespace hx::shell {

void buildOwnRecordLayout(xlsx::SheetBuilder& sheet);
void buildGstr2Layout(xlsx::SheetBuilder& sheet);

// Each writes a new workbook of one sheet at `path` (".xlsx" added when missing), replacing any
// file there; returns the path written. Throws SheetError when the file cannot be written.
std::string writeOwnRecordLayout(const std::string& path);
std::string writeGstr2Layout(const std::string& path);

}  // namespace hx::shell
