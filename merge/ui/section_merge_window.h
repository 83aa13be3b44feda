#pragma once
// The merge windows whose Proceed gathers the layout's sections over the twelve months into one
// combined workbook: the GSTR-2A (multicsv1), GSTR-2B (multigstr2b) and later-layout GSTR-2A
// (multiocta) merges. The year box completes what is typed from the `year` table. The run shows
// which section and month it reads, then writes the workbook, sums up and closes the window.

#include <QElapsedTimer>

#include "merge/merge_run.h"
#include "merge/ui/merge_window.h"

namespace hx::merge {

class SectionMergeWindow : public MergeWindow {
  Q_OBJECT

 public:
  SectionMergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
                     QWidget* parent = nullptr);

  void yearlist() override;

 protected:
  ui::GridLayout gridLayout() const override;
  void yearEdited(const QString& typed) override;
  bool yearKey(int key) override;
  void takeTypedYear() override;
  void run(const std::string& gstin, const std::vector<std::string>& keys) override;

 private:
  void showStep(const Visit& visit, const Section& section);
  // Shows `done` of `total` and paints what changed, unless the window was painted a moment ago.
  void paintProgress(std::int64_t done, std::int64_t total);
  void afterStep(const Visit& visit, const Section& section, const MonthRead& read);
  void showMonthRows(const Visit& visit, const Section& section);
  std::string writeCombined(const std::string& gstin);

  int gridSection_ = -1;       // the section whose rows the grid holds during a run
  std::int64_t gridLast_ = 0;  // the last of its rows the grid holds
  QElapsedTimer painted_;      // since the run last painted the window
};

}  // namespace hx::merge
