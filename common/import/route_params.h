#pragma once
// What a loader asks of the reader route: how its sheet is chosen, read and first cleaned. Each
// reader's row sits in its reader descriptor.

#include <string_view>

#include "common/import/variant.h"

namespace hx::import {

// CSV: sheet row 1 skipped, values by position into the raw table. Excel5: every row into the
// Import work table, fields named by column letter, then picked by letter.
enum class SheetRoute { Csv, Excel5 };
// Both read the chosen sheet; they differ in which sheet the "before" column formats reach.
enum class SheetHandling { Isolate, Activate };
// When the loader's column formats are set: not at all, on the sheet the workbook opens on
// (before the sheet handling), or on the chosen sheet (after it).
enum class FormatTiming { NoFormats, Before, After };
// GSTIN-start test: every row; only when the first remaining row's GSTIN is not 15 characters;
// never.
enum class GstinStartMode { Always, FirstRow, NoTest };
enum class NoDataMessage { NoMessage, Question, Stop };

struct RouteParams {
  std::string_view method{};
  SheetRoute route = SheetRoute::Csv;
  std::string_view fileFilter{};  // the one extension the file dialog lists; empty: all files
  std::string_view defaultSheet2a{};
  std::string_view defaultSheet2b{};  // the GSTR-2B window's default
  SheetHandling handling = SheetHandling::Isolate;
  FormatTiming formats = FormatTiming::NoFormats;
  GstinStartMode gstinStart = GstinStartMode::NoTest;
  NoDataMessage noData = NoDataMessage::NoMessage;
  int noDataTimeoutMs = 500;
  // The open-file dialog's own title, the caption of its filter and the text of its open
  // button; empty: the defaults.
  std::string_view fileDialogTitle{};
  std::string_view fileFilterCaption{};
  std::string_view fileDialogAccept{};

  std::string_view defaultSheet(Variant variant) const {
    return variant == Variant::Gstr2b ? defaultSheet2b : defaultSheet2a;
  }
};

}  // namespace hx::import
