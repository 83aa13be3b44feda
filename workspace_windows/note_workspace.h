#pragma once
// The note (CrDr) workspace window, crdr (GSTR-2A) and crdr8 (GSTR-2B): page 1 the portal notes,
// page 2 the books notes of a Tally note workbook, page 3 the note reconciliation. It owns its
// working set. Its methods carry the procedures' names and hand the work to the note logic.

#include <QLabel>
#include <string>

#include "common/import/variant.h"
#include "common/table/money.h"
#include "common/ui/prompter.h"
#include "workspace/reader_buttons.h"
#include "workspace_windows/workspace_frame.h"

namespace hx::workspace {

class NoteWorkspace : public WorkspaceFrame {
  Q_OBJECT

 public:
  // `readers`: the page-1 buttons that read other programs' note exports, in their order.
  NoteWorkspace(import::Variant variant, QWidget* myid, ui::Prompter& prompter, ui::Opener& opener,
                QWidget* parent = nullptr, PageOneReaders readers = {});

  // Loaders of the two sides.
  void gstr_2a_crdr();
  void tallycrdr();
  void readPortalExport(const PageOneReader& reader) override;
  // The note matching, run by Start Reconciliation under the Layout code 'T'.
  void recontally();
  // Grid layouts.
  void grdview() override;
  void grdtally() override;
  void grdrecotally() override;

  // The page-3 button and a click on page 3.
  void startReconciliation() override;
  // The note reconciliation workbook of the result the page-3 grid shows.
  void genexcel_crdr();
  void exportExcel() override;
  void changeData(int row) override;

  // The hidden tolerance of the matching: 0.00, never changed.
  table::Money diff() const { return diff_; }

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
  // After a portal load, before its Success message: grids laid out, aTemp1 shown.
  void showPortalLoad();

  QLabel* label5_ = nullptr;
  table::Money diff_;
};

}  // namespace hx::workspace
