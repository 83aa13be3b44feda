#pragma once
// The note (CrDr) workspace window, crdr (GSTR-2A) and crdr8 (GSTR-2B): page 1 the portal notes,
// page 2 the books notes of a Tally note workbook, page 3 the note reconciliation. It owns its
// working set. Its methods carry the procedures' names and hand the work to the note logic.

#include <QLabel>
#include <string>

#include "common/import/variant.h"
#include "common/table/money.h"
#include "common/ui/prompter.h"
#include "workspace/ui/workspace_frame.h"

namespace hx::workspace {

class NoteWorkspace : public WorkspaceFrame {
  Q_OBJECT

 public:
  NoteWorkspace(import::Variant variant, QWidget* myid, ui::Prompter& prompter, ui::Opener& opener,
                QWidget* parent = nullptr);

  // Loaders of the two sides.
  void gstr_2a_crdr();
  void tallycrdr();
  // The note matching, run by Start Reconciliation under the Layout code 'T'.
  void recontally();
  // Grid layouts.
  void grdview();
  void grdtally();
  void grdrecotally();

  // The page-3 button and a click on page 3.
  void startReconciliation() override;
  // The note reconciliation workbook of the result the page-3 grid shows.
  void genexcel_crdr();
  void exportExcel() override;
  // A double-click on the books grid: the Change Data dialog for row `row` of the grid.
  void changeData(int row);

  // The hidden tolerance of the matching: 0.00, never changed.
  table::Money diff() const { return diff_; }

 protected:
  void pageClicked(int index) override;
  void booksSearchChanged(const std::string& text) override;
  void booksSearchAll() override;
  void resultScopeChanged(const std::string& text) override;
  void resultScopeAll() override;

 private:
  QWidget* buildPortalPage();
  QWidget* buildBooksPage();
  QWidget* buildResultPage();

  QLabel* label5_ = nullptr;
  table::Money diff_;
};

}  // namespace hx::workspace
