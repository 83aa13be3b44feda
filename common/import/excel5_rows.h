#pragma once
// The Excel-5 route without a wide Import work table: the sheet's rows held in memory as that
// table would hold them (every sheet row, each value cut to the Import width, fields from the
// first to the last column that holds a value, the first one named A when column A held
// nothing), but only for the letters a loader reads. The steps act as they would on the table,
// in row order, and the pick goes straight into the loader's raw table.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/sheet_import.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx::import {

class Excel5Rows {
 public:
  // Takes each row as it is read, on the caller's thread (see the constructor).
  using RowStream = std::function<void(std::vector<std::string>&& row)>;

  // Reads sheet `sheet` on a worker thread, keeping the columns named by `letters`. Throws
  // TableError when the Import work table could not have held the sheet's columns. With
  // `stream`, once a row shows column A in use (the Import work table's fields then carry their
  // own letters), the rows held so far and every row after go to `stream` instead, in order.
  Excel5Rows(const table::WorkingSet& ws, sheet::Workbook& book, int sheet,
             std::span<const std::string_view> letters, const ui::ProgressFn& progress = {},
             const RowStream& stream = {});

  // Whether the rows went to the stream: none is held then.
  bool streamed() const { return streamed_; }
  // The place of `letter`'s value in a row of `letters`, when column A is in use; nullopt for a
  // letter that names no column.
  static std::optional<std::size_t> slotWhenAUsed(std::span<const std::string_view> letters,
                                                  std::string_view letter);
  // Throws TableError as the steps and the pick would, when the Import work table lacks `letter`.
  void checkLetter(std::string_view letter) const { (void)slot(letter); }
  // The kept slot of each pick's letter; throws TableError naming the pick it cannot read.
  std::vector<std::size_t> pickSlots(std::span<const LetterPick> picks) const;
  // A raw row of `rawFields` picked out of `row` (its values at `slots`, see pickSources), texts
  // cut to their widths, into `texts`.
  static void pickRow(const std::vector<std::string>& row, const std::vector<std::size_t>& slots,
                      const std::vector<int>& source, const std::vector<table::Field>& rawFields,
                      std::vector<std::string>& texts);

  std::size_t rowCount() const { return rows_.size(); }
  // Rewrites the value under `letter` in every row; drops the rows whose value fails `keep`,
  // calling it in row order. A letter the Import work table would lack throws TableError.
  void rewrite(std::string_view letter, const std::function<void(std::string&)>& step);
  void keepRows(std::string_view letter, const std::function<bool(std::string_view)>& keep);

  // pickAndAppend without the pick table: checks the letters of `picks`, creates `raw` with
  // `rawFields` and appends every row by field name; `clean`, when given, cleans each raw row
  // first, its values cut to their field widths as the raw table would hold them (on a thread of
  // its own, in row order: it must not touch the working set); `kept`, when given, takes each row
  // appended, on the caller's thread. With `reuse`, the rows are filled into those `kept`'s taker
  // gives back to it.
  void pickAndAppend(table::WorkingSet& ws, std::span<const LetterPick> picks,
                     const std::string& raw, const std::vector<table::Field>& rawFields,
                     const RawRowCleaner& clean = {}, const KeptRowFn& kept = {},
                     RowPool* reuse = nullptr) const;

 private:
  // The kept slot that holds `letter`; throws TableError when the Import table lacks it.
  std::size_t slot(std::string_view letter) const;

  std::vector<int> columns_;  // the kept sheet columns, 0-based, ascending
  int first_ = 0;             // first and last column that held a value
  int last_ = 0;
  std::vector<std::vector<std::string>> rows_;  // one value per kept column
  bool streamed_ = false;
};

}  // namespace hx::import
