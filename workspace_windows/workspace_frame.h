#pragma once
// What the invoice and the note workspace windows share: a screen-sized, stay-on-top window of
// three pages over its own working set, the hidden Layout code, the progress bar, the key preview
// (Esc asks "Sure to Exit", the arrow keys restyle the result grid), the search controls, the
// Round Off options and the guard that turns an unreported failure into a message.

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "common/ui/notice_prompter.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "common/ui/qt/grid_view.h"
#include "workbooks/export_flow.h"
#include "workspace/reader_buttons.h"
#include "workspace/result_cell_styles.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace hx::workspace {

// The controls of one search: an option group of two choices and its box.
struct SearchControls {
  QRadioButton* all = nullptr;
  QRadioButton* search = nullptr;
  QLineEdit* gstno = nullptr;
};

// Workspaces are children of the main window whichever window opened them, so closing one
// workspace never takes another with it.
QWidget* workspaceParent(QWidget* caller);

class WorkspaceFrame : public QWidget {
  Q_OBJECT

 public:
  ~WorkspaceFrame() override;

  hx::import::Variant variant() const { return variant_; }
  QWidget* myid() const { return myid_; }
  table::WorkingSet& workingSet() { return *ws_; }
  ui::Prompter& prompter() { return prompter_; }
  ui::Opener& opener() { return opener_; }

  // Grid layouts of the three pages.
  virtual void grdview() = 0;
  virtual void grdtally() = 0;
  virtual void grdrecotally() = 0;
  // A page-1 button of another program's export: the same portal side as the window's loader.
  virtual void readPortalExport(const PageOneReader& reader) = 0;
  // A double-click on the books grid: the Change Data dialog for row `row` of the grid.
  virtual void changeData(int row) = 0;

  // Layout code CHOOSE: 'O' own-record books, 'T' Tally-style books, ' ' none loaded.
  char layoutCode() const;
  void setLayoutCode(char code);
  int rnd() const { return rnd_; }

  QTabWidget* pages() const { return pages_; }
  ui::GridView* portalGrid() const { return portalGrid_; }
  ui::GridView* booksGrid() const { return booksGrid_; }
  ui::GridView* resultGrid() const { return resultGrid_; }
  QRadioButton* roundOff(bool yes) const { return yes ? roundYes_ : roundNo_; }
  const SearchControls& booksSearch() const { return booksSearch_; }
  const SearchControls& resultScope() const { return resultScope_; }
  QPushButton* button(const QString& objectName) const;
  const ResultCellStyles& cellStyles() const { return styles_; }
  // The busy strip under the pages, shown while a load or a matching runs.
  bool busy() const { return busy_; }
  QLabel* busyLabel() const { return busyLabel_; }
  // The strip's notice: the cause of the last box that closed by itself, kept until the next
  // control's work starts.
  QLabel* notice() const { return notice_; }
  QProgressBar* progressBar() const { return progress_; }

 protected:
  // `myid`: the window that opened this one; it is kept and not used further. `styles`: where
  // the result grid's style ranges end. `readers`: the page-1 buttons that read other programs'
  // exports, in their order.
  WorkspaceFrame(import::Variant variant, QWidget* myid, ui::Prompter& prompter, ui::Opener& opener,
                 QWidget* parent, ResultStyleRanges styles, PageOneReaders readers);

  // The caption and the three tabs' captions of a window.
  struct Captions {
    const char* window;
    const char* portalTab;
    const char* booksTab;
    const char* resultTab;
  };
  // Builds the three pages, sizes the frame and lays out the grids: the end of each window's
  // constructor.
  void assemble(const Captions& captions);
  virtual QWidget* buildPortalPage() = 0;
  virtual QWidget* buildBooksPage() = 0;
  virtual QWidget* buildResultPage() = 0;

  // A click on page `index` (0-based): on its tab or on an empty part of it.
  virtual void pageClicked(int index) = 0;
  // The page-3 button "Start Reconciliation ".
  virtual void startReconciliation() = 0;
  // The page-3 button "Export Excel": the window's workbook.
  virtual void exportExcel() = 0;
  // The books search's text changed or "All " was chosen; the result scope's likewise.
  virtual void booksSearchChanged(const std::string& text) = 0;
  virtual void booksSearchAll() = 0;
  virtual void resultScopeChanged(const std::string& text) = 0;
  virtual void resultScopeAll() = 0;

  // Look of the search boxes: white on black while they have the focus.
  static constexpr const char* kFocusMarks =
      "QLineEdit:focus { color: white; background: black; }"
      "QLineEdit { color: black; background: white; }";

  // Building the pages: the grid of page `pageIndex` (0 portal, 1 books, 2 result).
  ui::GridView* addGrid(QWidget* page, const char* name, int pageIndex);
  QPushButton* addButton(QWidget* page, const char* caption, const char* name,
                         std::function<void()> run);
  // Page 1's loaders on `row`: "Govt. Portal" running `gstr`, then a button per reader.
  void addPortalButtons(QWidget* page, QHBoxLayout* row, std::function<void()> gstr);
  // The page-2 books search or the page-3 result scope, placed on `row`.
  void addBooksSearch(QWidget* page, QHBoxLayout* row, const char* searchCaption);
  void addResultScope(QWidget* page, QHBoxLayout* row, const char* searchCaption);
  // Page 3: the result grid, then a row with Start Reconciliation, Export Excel and the result
  // scope; returns the row so the window places its own options after them.
  QHBoxLayout* addResultControls(QWidget* page, QVBoxLayout* layout, const char* searchCaption);
  // A hidden wait label named `name` at the foot of `layout`.
  static QLabel* addWaitLabel(QWidget* page, QVBoxLayout* layout, const char* name);
  // A workbook export of the result: `waitLabel` shown while it writes, the progress bar
  // following it; then the result grid, without the rows the export removed, has the focus.
  void runExport(workbooks::ExportSteps steps, QLabel* waitLabel);
  void addLayoutCode(QWidget* page);
  // The buttons of `page` show their caption in red while they have the focus.
  static void markFocusedButtons(QWidget* page);
  void addRoundOff(QWidget* page, QHBoxLayout* row);
  // Entering `box` selects its whole text.
  void selectOnEntry(QLineEdit* box) { selectOnEntry_.push_back(box); }
  // Sizes the pages to the screen and starts the key preview: call once the pages are built.
  void finishFrame();

  // Long work: a load counts the sheet's rows, a matching its steps, a write the rows written.
  enum class Work { Load, Matching, Write };
  // The busy strip follows the work: its label and bar show at the first call, the bar moves,
  // and the window keeps painting (user input waits; the work stays on this thread). The window
  // does not close while the work runs. endProgress hides the strip.
  ui::ProgressFn progress(Work work);
  void endProgress();
  // Runs a control's work; a failure nobody reported becomes a message, never a crash.
  void guarded(const std::function<void()>& fn);
  // The result grid's cell looks from the start, as its layout leaves them.
  void resetCellStyles();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  SearchControls addSearch(QWidget* page, QHBoxLayout* row, const char* searchCaption);
  void fitFrame();
  void refit();
  bool keyPreview(QKeyEvent* key);
  void escape();
  void arrowKey(int keyCode);
  void resultCellChanged();
  void applyCellStyles();

  hx::import::Variant variant_;
  QWidget* myid_;
  ui::NoticePrompter prompter_;
  ui::Opener& opener_;
  std::unique_ptr<table::WorkingSet> ws_;
  PageOneReaders readers_;
  QTabWidget* pages_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* busyLabel_ = nullptr;
  QLabel* notice_ = nullptr;
  bool busy_ = false;
  ui::GridView* portalGrid_ = nullptr;
  ui::GridView* booksGrid_ = nullptr;
  ui::GridView* resultGrid_ = nullptr;
  QLineEdit* choose_ = nullptr;
  QRadioButton* roundYes_ = nullptr;
  QRadioButton* roundNo_ = nullptr;
  int rnd_ = 0;
  bool snapping_ = false;
  SearchControls booksSearch_;
  SearchControls resultScope_;
  std::vector<QLineEdit*> selectOnEntry_;
  ResultCellStyles styles_;
};

}  // namespace hx::workspace
