/*
 * Holds compile-time settings for the sheet loaders: how a sheet is read, which sheet each of the
 * two windows starts from, and how column formats, the GSTIN start and a load without data are
 * treated. The rows are data only; code that receives a RouteParams branches on them, as
 * formatsReaching does on `formats`. A setting left out of a row takes the default declared in
 * RouteParams. The settings must stand in the order RouteParams declares them, or the row does not
 * compile. The short value names come from the `using enum` lines, so no two of those enums may
 * share an enumerator name.
 */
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

// The windows start from different sheets, 2 for GSTR-2A and 4 for GSTR-2B, so the variant must be
// known before a default is taken. This is the one row with NoMessage for a load without data.
inline constexpr import::RouteParams kGstr2a{.method = "gstr_2a",
                                             .route = Csv,
                                             .defaultSheet2a = "2",
                                             .defaultSheet2b = "4",
                                             .handling = Isolate,
                                             .formats = After,
                                             .gstinStart = Always,
                                             .noData = NoMessage};
// Before makes the formats depend on the state of the workbook: formatsReaching hands them on only
// when the sheet read is already the active one. With sheet 1 read while sheet 3 is active, none
// apply. This is also the one row with NoTest for the GSTIN start.
inline constexpr import::RouteParams kOurReco{.method = "our_reco",
                                              .route = Csv,
                                              .defaultSheet2a = "1",
                                              .defaultSheet2b = "1",
                                              .handling = Isolate,
                                              .formats = Before,
                                              .gstinStart = NoTest,
                                              .noData = Question};
// The note sheet is 4 for GSTR-2A and 6 for GSTR-2B. The same variant has to select the letters in
// portalNotePicks, because note number and type change places between the two sheets. NoFormats
// makes formatsReaching return an empty set, so each cell is answered with Keep.
inline constexpr import::RouteParams kGstr2aCrdr{.method = "gstr_2a_crdr",
                                                 .route = Excel5,
                                                 .fileFilter = "xlsx",
                                                 .defaultSheet2a = "4",
                                                 .defaultSheet2b = "6",
                                                 .handling = Isolate,
                                                 .formats = NoFormats,
                                                 .gstinStart = FirstRow,
                                                 .noData = Question};
// Unlike the portal note row, both windows start from sheet 1 and a load without data ends in
// Stop, not Question. No file filter is named, so the RouteParams default holds.
inline constexpr import::RouteParams kTallyCrdr{.method = "tallycrdr",
                                                .route = Excel5,
                                                .defaultSheet2a = "1",
                                                .defaultSheet2b = "1",
                                                .handling = Isolate,
                                                .formats = NoFormats,
                                                .gstinStart = FirstRow,
                                                .noData = Stop};
// Uses Activate where most rows use Isolate, and sheet 2 in both windows. After lets the column
// formats through whichever sheet is active in the workbook.
inline constexpr import::RouteParams kComputax{.method = "computax",
                                               .route = Csv,
                                               .defaultSheet2a = "2",
                                               .defaultSheet2b = "2",
                                               .handling = Activate,
                                               .formats = After,
                                               .gstinStart = FirstRow,
                                               .noData = Question};
// kCompugst, kMarg and kBusy carry the same settings under other method names. No row refers to
// another, so a change meant for all four has to be made four times.
inline constexpr import::RouteParams kFile1{.method = "file1",
                                            .route = Csv,
                                            .defaultSheet2a = "1",
                                            .defaultSheet2b = "1",
                                            .handling = Isolate,
                                            .formats = After,
                                            .gstinStart = FirstRow,
                                            .noData = Question};
// The one row with its own timeout for the no-data message, 2500 ms or two and a half seconds.
// That and the xlsx filter are what set it apart from kFile1.
inline constexpr import::RouteParams kCleartax{.method = "cleartax",
                                               .route = Csv,
                                               .fileFilter = "xlsx",
                                               .defaultSheet2a = "1",
                                               .defaultSheet2b = "1",
                                               .handling = Isolate,
                                               .formats = After,
                                               .gstinStart = FirstRow,
                                               .noData = Question,
                                               .noDataTimeoutMs = 2500};
// Differs from kFile1 only by Always for the GSTIN start, where that row has FirstRow; copying one
// over the other would change which start test applies.
inline constexpr import::RouteParams kCompuoffice{.method = "compuoffice",
                                                  .route = Csv,
                                                  .defaultSheet2a = "1",
                                                  .defaultSheet2b = "1",
                                                  .handling = Isolate,
                                                  .formats = After,
                                                  .gstinStart = Always,
                                                  .noData = Question};
// Equal to kFile1 but for the method name; as a row of its own it can change without touching the
// other readers.
inline constexpr import::RouteParams kCompugst{.method = "compugst",
                                               .route = Csv,
                                               .defaultSheet2a = "1",
                                               .defaultSheet2b = "1",
                                               .handling = Isolate,
                                               .formats = After,
                                               .gstinStart = FirstRow,
                                               .noData = Question};
// Starts from sheet 6 in both windows; the remaining settings are those of kFile1.
inline constexpr import::RouteParams kGstzen{.method = "gstzen",
                                             .route = Csv,
                                             .defaultSheet2a = "6",
                                             .defaultSheet2b = "6",
                                             .handling = Isolate,
                                             .formats = After,
                                             .gstinStart = FirstRow,
                                             .noData = Question};
// Matches kComputax except for the sheet, 1 here and 2 there. Both window defaults are filled in
// despite the method name, so the row gives a sheet for either variant.
inline constexpr import::RouteParams kComputax2b{.method = "computax2b",
                                                 .route = Csv,
                                                 .defaultSheet2a = "1",
                                                 .defaultSheet2b = "1",
                                                 .handling = Activate,
                                                 .formats = After,
                                                 .gstinStart = FirstRow,
                                                 .noData = Question};
// Matches kComputax2b except that both windows start from sheet 3.
inline constexpr import::RouteParams kSmartgst2b{.method = "smartgst2b",
                                                 .route = Csv,
                                                 .defaultSheet2a = "3",
                                                 .defaultSheet2b = "3",
                                                 .handling = Activate,
                                                 .formats = After,
                                                 .gstinStart = FirstRow,
                                                 .noData = Question};
// The one row that filters for xls. Sheet 6 serves both windows here, whereas kGstr2aCrdr has 6
// for GSTR-2B alone, so the two rows cannot share their defaults.
inline constexpr import::RouteParams kCleartaxCrdr{.method = "cleartax_crdr",
                                                   .route = Excel5,
                                                   .fileFilter = "xls",
                                                   .defaultSheet2a = "6",
                                                   .defaultSheet2b = "6",
                                                   .handling = Isolate,
                                                   .formats = NoFormats,
                                                   .gstinStart = FirstRow,
                                                   .noData = Question};
// As with kOurReco, Before drops the column formats when the sheet read is not the active one, and
// ColumnFormats::at then answers Keep for each cell. The rows part in the GSTIN start and in Stop
// for a load without data.
inline constexpr import::RouteParams kTally{.method = "tally",
                                            .route = Csv,
                                            .defaultSheet2a = "1",
                                            .defaultSheet2b = "1",
                                            .handling = Isolate,
                                            .formats = Before,
                                            .gstinStart = FirstRow,
                                            .noData = Stop};
// The only row that pairs Activate with Stop; the other Activate rows have Question.
inline constexpr import::RouteParams kAce{.method = "ace",
                                          .route = Csv,
                                          .defaultSheet2a = "1",
                                          .defaultSheet2b = "1",
                                          .handling = Activate,
                                          .formats = After,
                                          .gstinStart = FirstRow,
                                          .noData = Stop};
// The one row that sets the title, filter caption and accept button of the file dialog itself.
// Apart from those, it differs from kTally in its xlsx filter and in Always for the GSTIN start.
inline constexpr import::RouteParams kTallyp9{
    .method = "tallyp9",
    .route = Csv,
    .fileFilter = "xlsx",
    .defaultSheet2a = "1",
    .defaultSheet2b = "1",
    .handling = Isolate,
    .formats = Before,
    .gstinStart = Always,
    .noData = Stop,
    .fileDialogTitle = "Choose Excel File",
    .fileFilterCaption = "Choose Excel File .xlsx or xls :",
    .fileDialogAccept = "Select"};
// Only the method name separates this from kFile1. Because of After, the formats reach sheet 1
// even when the workbook has another sheet active.
inline constexpr import::RouteParams kMarg{.method = "marg",
                                           .route = Csv,
                                           .defaultSheet2a = "1",
                                           .defaultSheet2b = "1",
                                           .handling = Isolate,
                                           .formats = After,
                                           .gstinStart = FirstRow,
                                           .noData = Question};
// Carries the settings of kMarg under its own method name, so a change to one does not reach the
// other.
inline constexpr import::RouteParams kBusy{.method = "busy",
                                           .route = Csv,
                                           .defaultSheet2a = "1",
                                           .defaultSheet2b = "1",
                                           .handling = Isolate,
                                           .formats = After,
                                           .gstinStart = FirstRow,
                                           .noData = Question};
}  // namespace routes

}  // namespace hx::workspace
