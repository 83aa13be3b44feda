#pragma once
// The invoice (B2B) workspace window, b2b7 (GSTR-2A) and b2b8 (GSTR-2B): page 1 the portal side,
// page 2 the books side, page 3 the reconciliation. It owns its working set, so two open
// workspaces never see or close each other's tables. Its methods carry the procedures' names and
// hand the work to the logic of the workspace folder.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "common/table/money.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/invoice_matching.h"
#include "workspace/page_totals.h"
#include "workspace/result_cell_styles.h"
#include "workspace/ui/grid_view.h"
#include "workspace/variant.h"

namespace hx {

// The six Page-total boxes of a page: count, taxable, IGST, CGST, SGST, cess.
struct PageTotalBoxes {
  QLineEdit* cnt = nullptr;
  QLineEdit* tax = nullptr;
  QLineEdit* igst = nullptr;
  QLineEdit* cgst = nullptr;
  QLineEdit* sgst = nullptr;
  QLineEdit* cess = nullptr;
};

// The controls of one search: an option group of two choices and its box.
struct SearchControls {
  QRadioButton* all = nullptr;
  QRadioButton* search = nullptr;
  QLineEdit* gstno = nullptr;
};

class InvoiceWorkspace : public QWidget {
  Q_OBJECT

 public:
  // `myid`: the window that opened this one; it is kept and not used further.
  InvoiceWorkspace(Variant variant, QWidget* myid, Prompter& prompter, QWidget* parent = nullptr);
  ~InvoiceWorkspace() override;

  Variant variant() const { return variant_; }
  QWidget* myid() const { return myid_; }
  WorkingSet& workingSet() { return *ws_; }
  Prompter& prompter() { return prompter_; }

  // Layout code CHOOSE: 'O' own-record books, 'T' Tally-style books, ' ' none loaded.
  char layoutCode() const;
  void setLayoutCode(char code);

  // Loaders of the two sides.
  void gstr_2a();
  void our_reco();
  // Matching of the two book shapes, run by Start Reconciliation.
  void reconci();
  void recontally();
  // Grid layouts.
  void grdview();
  void grdtally();
  void grdour_reco();
  void grdrecotally();
  // Places the page frame at the window's top-left corner.
  void setting();
  // Match key of the books rows of `mour`.
  void changebill(const std::string& mour);

  // The page-3 button and a click on page 3.
  void startReconciliation();
  // A double-click on the books grid: the Change Data dialog for row `row` of the grid.
  void changeData(int row);

  // Page totals: page 1 (portal) or 2 (books).
  void showPageTotals(int page, const PageTotals& totals);
  const PageTotalBoxes& pageTotals(int page) const { return totals_.at(page - 1); }

  // Options of the matching as they stand now.
  MatchOptions matchOptions() const;
  int rnd() const { return rnd_; }

  QTabWidget* pages() const { return pages_; }
  GridView* portalGrid() const { return portalGrid_; }
  GridView* booksGrid() const { return booksGrid_; }
  GridView* resultGrid() const { return resultGrid_; }
  QLineEdit* diffBox() const { return diff_; }
  QCheckBox* exactInvoiceBox() const { return invno_; }
  QCheckBox* exactDateBox() const { return invdt_; }
  QRadioButton* roundOff(bool yes) const { return yes ? roundYes_ : roundNo_; }
  const SearchControls& booksSearch() const { return booksSearch_; }
  const SearchControls& resultScope() const { return resultScope_; }
  QPushButton* button(const QString& objectName) const;
  const ResultCellStyles& cellStyles() const { return styles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QWidget* buildPortalPage();
  QWidget* buildBooksPage();
  QWidget* buildResultPage();
  QPushButton* addButton(QWidget* page, const char* caption, const char* name,
                         void (InvoiceWorkspace::*run)());
  QPushButton* addPendingButton(QWidget* page, const char* caption, const char* name);
  PageTotalBoxes addTotals(QWidget* page);
  SearchControls addSearch(QWidget* page, const char* searchCaption);
  void pageClicked(int index);
  void booksPageClicked();
  bool keyPreview(QKeyEvent* key);
  void escape();
  void arrowKey(int keyCode);
  void resultCellChanged();
  void applyCellStyles();
  void booksSearchChanged();
  void resultScopeChanged();
  void runMatching(MatchMethod method);
  ProgressFn progress();
  void endProgress();
  template <typename Fn>
  void guarded(Fn&& fn);

  Variant variant_;
  QWidget* myid_;
  Prompter& prompter_;
  std::unique_ptr<WorkingSet> ws_;
  QTabWidget* pages_ = nullptr;
  GridView* portalGrid_ = nullptr;
  GridView* booksGrid_ = nullptr;
  GridView* resultGrid_ = nullptr;
  std::array<PageTotalBoxes, 2> totals_;
  QLineEdit* choose_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label5_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLineEdit* diff_ = nullptr;
  QRadioButton* roundYes_ = nullptr;
  QRadioButton* roundNo_ = nullptr;
  int rnd_ = 0;
  bool snapping_ = false;
  QCheckBox* invno_ = nullptr;
  QCheckBox* invdt_ = nullptr;
  SearchControls booksSearch_;
  SearchControls resultScope_;
  ResultCellStyles styles_;
};

}  // namespace hx
