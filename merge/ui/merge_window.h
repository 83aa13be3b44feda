#pragma once
// A merge window: the GSTR-2A merge (multicsv1), the GSTR-2B merge (multigstr2b) and the
// later-layout GSTR-2A merge (multiocta) and the credit/debit-note merge (multi2_crdr) are this
// one window over their layout. The person
// picks one monthly workbook (GSTIN and folder), a financial year and presses Proceed; the run
// reads every section of the twelve months into the window's own working set, showing which
// month and section it is on, and writes the combined workbook.

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/qt/grid_view.h"
#include "merge/layout.h"
#include "merge/merge_run.h"
#include "merge/messages.h"
#include "merge/platform.h"
#include "shell/services.h"

namespace hx::merge {

class MergeWindow : public QWidget {
  Q_OBJECT

 public:
  // `myid`: the window that opened this one; kept and not used further.
  MergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
              QWidget* parent = nullptr);

  // The window's procedures.
  void grdview();
  void crdrview();
  void showdata(const std::string& key);
  void yearlist();
  void deldbf();
  void proceed();
  void pickWorkbook();  // double-click on the GSTIN box
  void choosePath();
  void leaveYear();  // the year box loses the focus
  // The credit/debit-note merge's own procedures.
  void serchyear(const QString& typed);
  void genexcel();  // "Export Excel"

  const MergeLayout& layout() const { return layout_; }
  QWidget* myid() const { return myid_; }
  WorkingSet& workingSet() { return ws_; }
  ui::GridView* grid() const { return grid_; }
  QLineEdit* gstno() const { return gstno_; }
  QLineEdit* txtyear() const { return txtyear_; }
  QLineEdit* path() const { return path_; }
  QLabel* label5() const { return label5_; }
  QPushButton* monthButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
  std::vector<std::string> captions() const;
  bool running() const { return running_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  QLineEdit* addBox(const char* name, int width);
  void addButtonRow();
  void setCaptions(const std::vector<std::string>& captions);
  void markMonth(int month);  // red caption on month `month` (0-based), -1: none
  void yearKey(QKeyEvent* key);
  void completeYear(const QString& typed);
  std::optional<std::string> checkedGstin(bool forPath);
  void runMerge(const std::string& gstin, const std::vector<std::string>& keys);
  void showStep(const Visit& visit, const Section& section);
  void afterStep(const Visit& visit, const Section& section, const MonthRead& read);
  void showMonthRows(const Visit& visit, const Section& section);
  std::string writeCombined(const std::string& gstin);
  bool notes() const { return layout_.run == RunKind::NoteMonths; }
  void setupNotes();
  void noteYearlist();
  void takeYear(const shell::YearRow& year);
  void proceedNotes(const std::string& gstin, const std::vector<std::string>& keys);
  void readNoteMonth(const std::string& gstin, const std::string& key);
  void joinNotes(const std::string& gstin, const std::vector<std::string>& keys);
  void noteDeldbf(const std::string& gstin);
  // After a month that was not stored: says so when an earlier run's Month table stands in.
  void sayOlderTable(const std::string& gstin, const std::string& key);
  // Shows `box` with `tail` after its text and `detail` (a failure's cause) apart from it.
  int message(const msg::Box& box, const std::string& tail = {}, const std::string& detail = {});
  void setBusy(bool busy);
  void sureToExit();
  void backInFront();

  const MergeLayout& layout_;
  QWidget* myid_;
  shell::Services& services_;
  WorkingSet ws_;
  ui::GridView* grid_ = nullptr;
  QLineEdit* gstno_ = nullptr;
  QLineEdit* txtyear_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label5_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::vector<QPushButton*> buttons_;  // 12 months, Combine, Delete Data
  std::vector<QWidget*> controls_;     // what a run disables
  std::optional<shell::YearRow> year_;
  QCompleter* search_ = nullptr;      // the year search list (notes only)
  std::vector<shell::YearRow> s2_;    // its rows, S2
  bool searched_ = false;             // S2 has been built
  std::string picked_;                // the workbook last picked (its end names every month)
  std::string filename_ = "Combine";  // the last month view asked for
  bool lkProcess_ = true;
  bool running_ = false;
  int gridSection_ = -1;  // the section whose rows the grid holds during a run
};

}  // namespace hx::merge
