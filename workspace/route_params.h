#pragma once
// The route rows of the workspaces' loaders and of the readers still to come.

#include "common/import/route_params.h"

namespace hx::workspace {

// One row per loader of the two workspaces. A failing load always ends in the route's Failure
// message, whichever loader it is.
namespace routes {
using enum import::SheetRoute;
using enum import::SheetHandling;
using enum import::FormatTiming;
using enum import::GstinStartMode;
using enum import::NoDataMessage;

inline constexpr import::RouteParams kGstr2a{"gstr_2a", Csv,   "",     "2",      "4",
                                             Isolate,   After, Always, NoMessage};
inline constexpr import::RouteParams kOurReco{"our_reco", Csv,    "",     "1",     "1",
                                              Isolate,    Before, NoTest, Question};
inline constexpr import::RouteParams kGstr2aCrdr{"gstr_2a_crdr", Excel5,    "xlsx",   "4",     "6",
                                                 Isolate,        NoFormats, FirstRow, Question};
inline constexpr import::RouteParams kTallyCrdr{"tallycrdr", Excel5,    "",       "1", "1",
                                                Isolate,     NoFormats, FirstRow, Stop};
inline constexpr import::RouteParams kComputax{"computax", Csv,   "",       "2",     "2",
                                               Activate,   After, FirstRow, Question};
inline constexpr import::RouteParams kFile1{"file1", Csv,   "",       "1",     "1",
                                            Isolate, After, FirstRow, Question};
inline constexpr import::RouteParams kCleartax{"cleartax", Csv,   "xlsx",   "1",      "1",
                                               Isolate,    After, FirstRow, Question, 2500};
inline constexpr import::RouteParams kCompuoffice{"compuoffice", Csv,   "",     "1",     "1",
                                                  Isolate,       After, Always, Question};
inline constexpr import::RouteParams kCompugst{"compugst", Csv,   "",       "1",     "1",
                                               Isolate,    After, FirstRow, Question};
inline constexpr import::RouteParams kGstzen{"gstzen", Csv,   "",       "6",     "6",
                                             Isolate,  After, FirstRow, Question};
inline constexpr import::RouteParams kComputax2b{"computax2b", Csv,   "",       "1",     "1",
                                                 Activate,     After, FirstRow, Question};
inline constexpr import::RouteParams kSmartgst2b{"smartgst2b", Csv,   "",       "3",     "3",
                                                 Activate,     After, FirstRow, Question};
inline constexpr import::RouteParams kCleartaxCrdr{
    "cleartax_crdr", Excel5, "xls", "6", "6", Isolate, NoFormats, FirstRow, Question};
inline constexpr import::RouteParams kTally{"tally", Csv,    "",       "1", "1",
                                            Isolate, Before, FirstRow, Stop};
inline constexpr import::RouteParams kAce{"ace",    Csv,   "",       "1", "1",
                                          Activate, After, FirstRow, Stop};
inline constexpr import::RouteParams kTallyp9{"tallyp9", Csv,    "xlsx", "1", "1",
                                              Isolate,   Before, Always, Stop};
inline constexpr import::RouteParams kMarg{"marg",  Csv,   "",       "1",     "1",
                                           Isolate, After, FirstRow, Question};
inline constexpr import::RouteParams kBusy{"busy",  Csv,   "",       "1",     "1",
                                           Isolate, After, FirstRow, Question};
}  // namespace routes

}  // namespace hx::workspace
