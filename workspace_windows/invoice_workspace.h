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

#include "common/import/variant.h"
#include "common/table/money.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "common/ui/qt/grid_view.h"
#include "workspace/invoice_matching.h"
#include "workspace/page_totals.h"
#include "workspace/reader_buttons.h"
#include "workspace/result_cell_styles.h"
#include "workspace_windows/workspace_frame.h"

namespace hx::workspace {

// The six Page-total boxes of a page: count, taxable, IGST, CGST, SGST, cess.
struct PageTotalBoxes {
  QLineEdit* cnt = nullptr;
  QLineEdit* tax = nullptr;
  QLineEdit* igst = nullptr;
  QLineEdit* cgst = nullptr;
  QLineEdit* sgst = nullptr;
  QLineEdit* cess = nullptr;
};

class InvoiceWorkspace : public WorkspaceFrame {
  Q_OBJECT

 public:
  // `myid`: the window that opened this one; it is kept and not used further. `readers`: the
  // page-1 buttons that read other programs' exports, in their order; `books`: the page-2 ones
  // and the books export.
  InvoiceWorkspace(import::Variant variant, QWidget* myid, ui::Prompter& prompter,
                   ui::Opener& opener, QWidget* parent = nullptr, PageOneReaders readers = {},
                   PageTwoActions books = {});

  // Loaders of the two sides.
  void gstr_2a();
  void our_reco();
  void readPortalExport(const PageOneReader& reader) override;
  // A page-2 button of an accounting package's export: the books side in the reader's shape.
  void readBooksExport(const PageTwoReader& reader);
  // The page-2 "Export": the books rows in the layout of the Layout code (nothing when blank).
  void exportBooks();
  // Grid layouts.
  void grdview() override;
  void grdtally() override;
  void grdrecotally() override;
  // The books grid in the layout of the loaded books shape (grdour_reco or grdtally).
  void layBooksGrid();
  // Places the page frame at the window's top-left corner.
  void setting();
  // Match key of the books rows of `mour`.
  void changebill(const std::string& mour);

  // The page-3 button and a click on page 3.
  void startReconciliation() override;
  // The invoice reconciliation workbook of the result the page-3 grid shows.
  void genexcel2();
  void exportExcel() override;
  void changeData(int row) override;

  // Page totals: page 1 (portal) or 2 (books).
  void showPageTotals(int page, const PageTotals& totals);
  const PageTotalBoxes& pageTotals(int page) const { return totals_.at(page - 1); }

  // Options of the matching as they stand now.
  MatchOptions matchOptions() const;

  QLineEdit* diffBox() const { return diff_; }
  QCheckBox* exactInvoiceBox() const { return invno_; }
  QCheckBox* exactDateBox() const { return invdt_; }

 protected:
  QWidget* buildPortalPage() override;
  QWidget* buildBooksPage() override;
  QWidget* buildResultPage() override;
  void pageClicked(int index) override;
  void booksSearchChanged(const std::string& text) override;
  void booksSearchAll() override;
  void resultScopeChanged(const std::string& text) override;
  void resultScopeAll() override;

 private:
  PageTotalBoxes addTotals(QWidget* page);
  void booksPageClicked();
  void runMatching(MatchMethod method);
  // After a portal load, before its Success message: grids laid out, aTemp1 and totals shown.
  void showPortalLoad(const PageTotals& totals);
  // After a books load, before its Success message: the layout code set, the grids laid out,
  // aTemp2 and the totals shown.
  void showBooksLoad(char layoutCode, const PageTotals& totals);

  PageTwoActions books_;
  std::array<PageTotalBoxes, 2> totals_;
  QLabel* label1_ = nullptr;
  QLabel* label5_ = nullptr;
  QLineEdit* diff_ = nullptr;
  QCheckBox* invno_ = nullptr;
  QCheckBox* invdt_ = nullptr;
};

}  // namespace hx::workspace
