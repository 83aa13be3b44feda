#pragma once
// A merge window: the person picks one monthly workbook (GSTIN and folder) and a financial year,
// and presses Proceed. What is common to every merge window lives here: the boxes, the month
// buttons, the month view, "Delete Data" and Esc. What Proceed runs is the kind's own:
// SectionMergeWindow gathers the layout's sections into a combined workbook (the GSTR-2A,
// GSTR-2B and later-layout merges), NoteMergeWindow stores each month's notes and joins them.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/grid_layout.h"
#include "common/ui/qt/grid_view.h"
#include "merge/layout.h"
#include "merge/messages.h"
#include "merge/ui/year_box.h"
#include "shell/services.h"

namespace hx::merge {

// How a kind of merge window differs in its boxes and buttons.
struct WindowKind {
  const char* pathHint;      // the hint line over the folder box
  const char* lastView;      // the hidden `filename` at opening
  bool pickFillsFolder;      // the GSTIN pick fills the folder box too
  bool folderOnlyIntoBlank;  // "Choose Path" only into a blank box; a double-click clears it
  bool monthButtons;         // the month buttons and "Combine" show month tables
  msg::Box deleteMissing;    // "Delete Data": a month table that is not there
  bool deletesCombine;       // "Delete Data" looks for the "Combine" table too
};

class MergeWindow : public QWidget {
  Q_OBJECT

 public:
  // The window's procedures.
  void grdview();
  void showdata(const std::string& key);
  virtual void yearlist() = 0;
  void deldbf();
  void proceed();
  void pickWorkbook();  // double-click on the GSTIN box
  void choosePath();
  void leaveYear();  // the person leaves the year box

  const MergeLayout& layout() const { return layout_; }
  QWidget* myid() const { return myid_; }
  table::WorkingSet& workingSet() { return ws_; }
  ui::GridView* grid() const { return grid_; }
  QLineEdit* gstno() const { return gstno_; }
  YearBox* txtyear() const { return txtyear_; }
  QLineEdit* path() const { return path_; }
  QLabel* label5() const { return label5_; }
  // The cause of the last box that closed by itself, kept until the next button is pressed.
  QLabel* notice() const { return notice_; }
  QPushButton* monthButton(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
  std::vector<std::string> captions() const;
  bool running() const { return running_; }

 protected:
  // `myid`: the window that opened this one; kept and not used further. The kind's constructor
  // lays out the empty grid (grdview) once it is built.
  MergeWindow(const MergeLayout& layout, const WindowKind& kind, QWidget* myid,
              shell::Services& services, QWidget* parent);
  // What each kind does its own way.
  virtual ui::GridLayout gridLayout() const = 0;      // grdview's layout
  virtual void yearEdited(const QString& typed) = 0;  // the person changed the year box's text
  virtual bool yearKey(int key) = 0;  // Enter or an arrow in the year box; true: used up
  virtual void takeTypedYear() = 0;   // leaving the year box: the year its text names, if any
  virtual void run(const std::string& gstin, const std::vector<std::string>& keys) = 0;
  virtual void exportExcel() {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  void takeYear(const shell::YearRow& year);
  void setCaptions(const std::vector<std::string>& captions);
  void markMonth(int month);  // red caption on month `month` (0-based), -1: none
  // Shows `box` with `tail` after its text and `detail` (a failure's cause) apart from it.
  int message(const msg::Box& box, const std::string& tail = {}, const std::string& detail = {});
  void setBusy(bool busy);
  void showProgress(std::int64_t done, std::int64_t total);
  std::string folder() const;
  void backInFront();  // after a dialog: the window comes back on top

  const MergeLayout& layout_;
  shell::Services& services_;
  table::WorkingSet ws_;
  ui::GridView* grid_ = nullptr;
  EntryBox* gstno_ = nullptr;
  YearBox* txtyear_ = nullptr;
  EntryBox* path_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* notice_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::optional<shell::YearRow> year_;
  std::string picked_;  // the workbook last picked (its end names every month)
  bool running_ = false;

 private:
  void build();
  EntryBox* addBox(EntryBox* box, int width);
  void addButtonRow();
  std::optional<std::string> checkedGstin(bool forPath);
  void sureToExit();

  const WindowKind& kind_;
  QWidget* myid_;
  QLabel* label1_ = nullptr;
  std::vector<QPushButton*> buttons_;  // 12 months, Combine, Delete Data
  std::vector<QWidget*> controls_;     // what a run disables
  std::string filename_;               // the last month view asked for
};

}  // namespace hx::merge
