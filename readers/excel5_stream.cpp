/*
 * Streams sheet rows singly through the import steps, the column pick and the row program, so a
 * dropped row never reaches the raw table. Letters are resolved to slots once, at construction,
 * which needs `possible` to have returned true for the same reader and letters. `finish` must
 * follow the last row.
 */
#include "readers/excel5_stream.h"

#include <algorithm>
#include <utility>

#include "common/import/cleaning_steps.h"
#include "common/import/excel5_rows.h"

namespace hx::readers {
namespace {

constexpr int kRowsPerStatement = 64;

std::size_t slotOf(std::span<const std::string_view> letters, std::string_view letter) {
  // Dereferenced unchecked: a letter without a slot is undefined behaviour here.
  return *import::Excel5Rows::slotWhenAUsed(letters, letter);
}

}  // namespace

Excel5Stream::Excel5Stream(table::WorkingSet& ws, const ReaderDescriptor& reader,
                           std::span<const std::string_view> letters, import::RowGrouper& documents,
                           std::function<void(import::RowGrouper::Row&&)> kept)
    : ws_(ws),
      reader_(reader),
      importGstin_(reader.route.gstinStart),
      program_(reader.rowSteps, reader.rawFields, reader.route.gstinStart),
      source_(import::pickSources(reader.picks, reader.rawFields)),
      documents_(documents),
      kept_(std::move(kept)) {
  for (const ImportStep& s : reader.importSteps) {
    steps_.push_back({s.kind, slotOf(letters, s.letter), s.text});
  }
  for (const auto& p : reader.picks) pickSlots_.push_back(slotOf(letters, p.letter));
}

bool Excel5Stream::possible(const ReaderDescriptor& reader,
                            std::span<const std::string_view> letters) {
  const bool allNamed = std::all_of(letters.begin(), letters.end(), [&](std::string_view l) {
    return import::Excel5Rows::slotWhenAUsed(letters, l).has_value();
  });
  // All GstinStart steps would share the one `importGstin_`, so a second step would mix its state
  // with the first's.
  const auto gstinSteps =
      std::count_if(reader.importSteps.begin(), reader.importSteps.end(),
                    [](const ImportStep& s) { return s.kind == ImportStepKind::GstinStart; });
  return allNamed && gstinSteps <= 1;
}

void Excel5Stream::operator()(std::vector<std::string>&& row) {
  for (const Step& s : steps_) {
    std::string& value = row[s.slot];
    switch (s.kind) {
      case ImportStepKind::TrimNbsp:
        import::trimNbspAndBlanks(value);
        break;
      case ImportStepKind::GstinStart:
        if (!importGstin_.keep(value)) return;
        break;
      case ImportStepKind::DropValue:
        if (value == s.text) return;
        break;
    }
  }
  // Counted before the row program: of 10 rows, with 2 dropped above and 3 by `program_`, this
  // gives 8 while the raw table gets 5.
  ++rowsLeft_;
  std::vector<std::string> texts = documents_.spentRows().take();
  import::Excel5Rows::pickRow(row, pickSlots_, source_, reader_.rawFields, texts);
  if (!program_(texts)) return;
  if (!inserter_) openRawTable();
  inserter_->addTexts(texts);
  // Moved last, because the inserter still reads `texts` on the line before.
  kept_(std::move(texts));
}

void Excel5Stream::openRawTable() {
  ws_.createTable(reader_.rawTable, reader_.rawFields);
  inserter_.emplace(ws_, reader_.rawTable, kRowsPerStatement);
}

void Excel5Stream::finish() {
  // Without a kept row the table does not exist yet, so it is created empty here.
  if (!inserter_) openRawTable();
  inserter_->finish();
}

}  // namespace hx::readers
