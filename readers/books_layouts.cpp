/*
 * Describes five purchase exports as data, so that one pipeline can read them all. Each layout
 * binds a route to its raw columns, cell formats, row filters and cleaning switches, and rawFields
 * turns the column list into the fields of the raw table. The column lists work by position, entry
 * 0 being sheet column A, so inserting or moving an entry shifts those behind it and calls for new
 * letters in the matching format list. The shape decides which fields must be present, since the
 * Tally grouping looks its fields up by name.
 */
#include "readers/books_layouts.h"

namespace hx::readers {
namespace {

using enum RawColumn::Kind;
using enum RowFilter;

// Entries A to Q match the Tally export of books_export.cpp position by position, with to_chk at Q
// under "Alter Status", so an exported sheet can be read back.
constexpr RawColumn kTallyColumns[] = {
    {C, "to_SUPP", 50},  {C, "to_GSTIN", 20},    {C, "to_invno", 25}, {C, "to_date", 20},
    {N, "to_value", 12}, {C, "to_state", 30},    {C, "to_STA", 10},   {N, "to_TAX", 15},
    {N, "to_igst", 15},  {N, "to_itc_igst", 10}, {N, "to_cgst", 15},  {N, "to_itc_cgst", 10},
    {N, "to_sgst", 15},  {N, "to_itc_sgst", 10}, {N, "to_cess", 15},  {N, "to_itc_cess", 10},
    {C, "to_chk", 5},    {C, "to_bill1", 25},    {C, "to_TYPE", 1},   {C, "to_days", 20},
    {C, "to_REV", 1},    {N, "to_gst", 5},       {C, "to_dtype", 40}, {Nullable, "to_com", 150}};

// The date used for grouping, to_date, sits at H. Column A holds another one, to_date2, which goes
// no further than the raw table.
constexpr RawColumn kTallyp9Columns[] = {
    {C, "to_date2", 20},      {C, "to_SUPP", 50},     {C, "to_STA", 10},
    {C, "to_GSTIN", 20},      {C, "to_vtype", 15},    {C, "to_vno", 10},
    {C, "to_invno", 25},      {C, "to_date", 20},     {C, "to_TYPE", 15},
    {C, "to_state", 30},      {C, "to_REV", 1},       {N, "to_TAX", 15},
    {N, "to_igst", 15},       {N, "to_cgst", 15},     {N, "to_sgst", 15},
    {N, "to_cess", 15},       {N, "to_taxamt", 12},   {N, "to_value", 12},
    {N, "to_itc_igst", 10},   {N, "to_itc_cgst", 10}, {N, "to_itc_sgst", 10},
    {N, "to_itc_cess", 10},   {C, "to_chk", 5},       {C, "to_bill1", 25},
    {C, "to_days", 20},       {N, "to_gst", 5},       {C, "to_dtype", 40},
    {Nullable, "to_com", 150}};

// Item lines that agree in the key fields are summed into one record by the Tally grouping. Fields
// such as to_item and to_hsn are not among its columns and stay behind in the raw table.
constexpr RawColumn kAceColumns[] = {
    {C, "to_Rdate", 20}, {C, "to_doc", 20},   {C, "to_invno", 25}, {C, "to_date", 20},
    {C, "to_SUPP", 50},  {C, "to_GSTIN", 20}, {C, "to_state", 20}, {C, "to_item", 20},
    {C, "to_hsn", 8},    {C, "to_qty", 10},   {C, "to_unit", 5},   {C, "to_qty2", 10},
    {N, "to_gst", 5},    {N, "to_tax", 15},   {N, "to_igst", 15},  {N, "to_cgst", 15},
    {N, "to_sgst", 15},  {N, "to_cess", 15},  {N, "to_value", 15}, {N, "to_rvalue", 15},
    {C, "to_incl", 10},  {C, "to_dtype", 40}, {C, "to_type", 15},  {C, "to_bill1", 25},
    {C, "to_days", 20},  {C, "to_Rev", 2},    {C, "to_sta", 2},    {C, "to_chk", 5}};

// This list has no to_value, to_REV, to_gst or to_STA, which the Tally grouping requires, so it
// cannot be used with the Tally shape.
constexpr RawColumn kMargColumns[] = {{C, "to_GSTIN", 20}, {C, "to_SUPP", 50},  {C, "to_TYPE", 1},
                                      {C, "to_dtype", 40}, {C, "to_invno", 25}, {C, "to_date", 20},
                                      {N, "to_tax", 15},   {N, "to_igst", 15},  {N, "to_cgst", 15},
                                      {N, "to_sgst", 15},  {N, "to_cess", 15},  {C, "to_chk", 5},
                                      {C, "to_bill1", 25}, {C, "to_days", 20}};

constexpr RawColumn kBusyColumns[] = {
    {C, "to_sta", 10},  {C, "to_GSTIN", 20}, {C, "to_SUPP", 50},  {C, "to_invno", 25},
    {C, "to_date", 20}, {N, "to_value", 12}, {C, "to_state", 30}, {C, "to_TYPE", 1},
    {C, "to_REV", 1},   {C, "to_dtype", 40}, {N, "to_gst", 5},    {N, "to_tax", 15},
    {N, "to_igst", 15}, {N, "to_cgst", 15},  {N, "to_sgst", 15},  {N, "to_cess", 15},
    {C, "to_chk", 5},   {C, "to_bill1", 25}, {C, "to_days", 20}};

using F = ColumnFormat;
constexpr int kFormattedRows = 50000;  // the readers that format cell ranges stop at this row

// The letters must follow kTallyColumns: D is to_date, E to_value and H to_TAX.
constexpr ColumnFormatRange kTallyFormats[] = {
    {"A:C", F::Text}, {"D", F::Dmy}, {"E", F::Text}, {"H", F::Text}};
constexpr ColumnFormatRange kTallyp9Formats[] = {
    {"A", F::Dmy}, {"B:G", F::Text}, {"H", F::Dmy}, {"I:J", F::Text}};
// M to T are the eight number columns, to_gst to to_rvalue.
constexpr ColumnFormatRange kAceFormats[] = {{"D", F::Dmy, kFormattedRows},
                                             {"M:T", F::Text, kFormattedRows}};
constexpr ColumnFormatRange kMargFormats[] = {{"F", F::Dmy, kFormattedRows},
                                              {"G:J", F::Text, kFormattedRows}};
constexpr ColumnFormatRange kBusyFormats[] = {{"E", F::Dmy, kFormattedRows},
                                              {"F:J", F::Text, kFormattedRows}};

// A row must pass both filters. Here blank rows are dropped before the GSTIN-start test sees them;
// in the next list that test comes first and sees them too.
constexpr RowFilter kTallyFilters[] = {BlankRow, GstinStart};
constexpr RowFilter kTallyp9Filters[] = {GstinStart, BlankRow};
constexpr RowFilter kAceFilters[] = {GstinStart};
constexpr RowFilter kOwnStyleFilters[] = {BlankGstin, GstinStart};

}  // namespace

std::vector<Field> BooksLayout::rawFields() const {
  std::vector<Field> fields;
  for (const RawColumn& c : columns) {
    const std::string name(c.name);
    // A kind without a case here would add no field, and the fields behind it would move one sheet
    // column to the left.
    switch (c.kind) {
      case RawColumn::C:
        fields.push_back(Field::text(name, c.width));
        break;
      case RawColumn::N:
        fields.push_back(Field::number(name, c.width, 2));
        break;
      case RawColumn::Nullable:
        fields.push_back(Field::nullableText(name, c.width));
        break;
    }
  }
  return fields;
}

// A GSTIN has 15 characters, so the cut drops text that a cell carries after it.
const BooksLayout kTally{.route = routes::kTally,
                         .shape = BooksShape::Tally,
                         .columns = kTallyColumns,
                         .formats = kTallyFormats,
                         .filters = kTallyFilters,
                         .lineBreakCleanup = true,
                         .gstinCut = 15};

const BooksLayout kTallyp9{.route = routes::kTallyp9,
                           .shape = BooksShape::Tally,
                           .columns = kTallyp9Columns,
                           .formats = kTallyp9Formats,
                           .filters = kTallyp9Filters,
                           .gstinCut = 15};

// The switches left out keep their defaults: the GSTIN is not cut, the number is not trimmed
// before grouping and the marker stays as read.
const BooksLayout kAce{.route = routes::kAce,
                       .shape = BooksShape::Tally,
                       .columns = kAceColumns,
                       .formats = kAceFormats,
                       .filters = kAceFilters};

// trimInvno makes " 12" and "12" the same number before groupOwnRecords runs, and markerToCapitals
// does the like for "y" and "Y".
const BooksLayout kMarg{.route = routes::kMarg,
                        .shape = BooksShape::OwnRecord,
                        .columns = kMargColumns,
                        .formats = kMargFormats,
                        .filters = kOwnStyleFilters,
                        .trimInvno = true,
                        .markerToCapitals = true,
                        .serialDates = true};

const BooksLayout kBusy{.route = routes::kBusy,
                        .shape = BooksShape::OwnRecord,
                        .columns = kBusyColumns,
                        .formats = kBusyFormats,
                        .filters = kOwnStyleFilters,
                        .trimInvno = true,
                        .markerToCapitals = true,
                        .serialDates = true};

}  // namespace hx::readers
