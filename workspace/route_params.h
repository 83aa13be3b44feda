#pragma once
// What each loader asks of the reader route: how its sheet is chosen, read and first cleaned.

#include <string_view>

#include "workspace/variant.h"

namespace hx {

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
  std::string_view method;
  SheetRoute route = SheetRoute::Csv;
  std::string_view fileFilter;  // the one extension the file dialog lists; empty: all files
  std::string_view defaultSheet2a;
  std::string_view defaultSheet2b;  // the GSTR-2B window's default
  SheetHandling handling = SheetHandling::Isolate;
  FormatTiming formats = FormatTiming::NoFormats;
  GstinStartMode gstinStart = GstinStartMode::NoTest;
  NoDataMessage noData = NoDataMessage::NoMessage;
  int noDataTimeoutMs = 500;
  // The open-file dialog's own title and the caption of its filter; empty: the defaults.
  std::string_view fileDialogTitle = {};
  std::string_view fileFilterCaption = {};

  std::string_view defaultSheet(Variant variant) const {
    return variant == Variant::Gstr2b ? defaultSheet2b : defaultSheet2a;
  }
};

// One row per loader of the two workspaces. A failing load always ends in the route's Failure
// message, whichever loader it is.
namespace routes {
using enum SheetRoute;
using enum SheetHandling;
using enum FormatTiming;
using enum GstinStartMode;
using enum NoDataMessage;

inline constexpr RouteParams kGstr2a{"gstr_2a", Csv,   "",     "2",      "4",
                                     Isolate,   After, Always, NoMessage};
inline constexpr RouteParams kOurReco{"our_reco", Csv,    "",     "1",     "1",
                                      Isolate,    Before, NoTest, Question};
inline constexpr RouteParams kGstr2aCrdr{"gstr_2a_crdr", Excel5,    "xlsx",   "4",     "6",
                                         Isolate,        NoFormats, FirstRow, Question};
inline constexpr RouteParams kTallyCrdr{"tallycrdr", Excel5,    "",       "1", "1",
                                        Isolate,     NoFormats, FirstRow, Stop};
inline constexpr RouteParams kComputax{"computax", Csv,   "",       "2",     "2",
                                       Activate,   After, FirstRow, Question};
inline constexpr RouteParams kFile1{"file1", Csv, "", "1", "1", Isolate, After, FirstRow, Question};
inline constexpr RouteParams kCleartax{"cleartax", Csv,   "xlsx",   "1",      "1",
                                       Isolate,    After, FirstRow, Question, 2500};
inline constexpr RouteParams kCompuoffice{"compuoffice", Csv,   "",     "1",     "1",
                                          Isolate,       After, Always, Question};
inline constexpr RouteParams kCompugst{"compugst", Csv,   "",       "1",     "1",
                                       Isolate,    After, FirstRow, Question};
inline constexpr RouteParams kGstzen{"gstzen", Csv,   "",       "6",     "6",
                                     Isolate,  After, FirstRow, Question};
inline constexpr RouteParams kComputax2b{"computax2b", Csv,   "",       "1",     "1",
                                         Activate,     After, FirstRow, Question};
inline constexpr RouteParams kSmartgst2b{"smartgst2b", Csv,   "",       "3",     "3",
                                         Activate,     After, FirstRow, Question};
inline constexpr RouteParams kCleartaxCrdr{"cleartax_crdr", Excel5,    "xls",    "6",     "6",
                                           Isolate,         NoFormats, FirstRow, Question};
inline constexpr RouteParams kTally{"tally", Csv, "", "1", "1", Isolate, Before, FirstRow, Stop};
inline constexpr RouteParams kAce{"ace", Csv, "", "1", "1", Activate, After, FirstRow, Stop};
inline constexpr RouteParams kTallyp9{"tallyp9",
                                      Csv,
                                      "xlsx",
                                      "1",
                                      "1",
                                      Isolate,
                                      Before,
                                      Always,
                                      Stop,
                                      500,
                                      "Choose Excel File",
                                      "Choose Excel File .xlsx or xls :"};
inline constexpr RouteParams kMarg{"marg", Csv, "", "1", "1", Isolate, After, FirstRow, Question};
inline constexpr RouteParams kBusy{"busy", Csv, "", "1", "1", Isolate, After, FirstRow, Question};
}  // namespace routes

}  // namespace hx
