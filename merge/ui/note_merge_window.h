#pragma once
// The credit/debit-note merge window (multi2_crdr): Proceed reads the note sheet of each month's
// GSTR-2A workbook into its Month table and joins the twelve into CRDR, which the grid shows and
// "Export Excel" writes. The year box runs a search list: the typed text stays, the list narrows
// as the person types, and the year is the entry the person picks or the one the text names.

#include <QCompleter>
#include <QStringListModel>

#include "merge/month_files.h"
#include "merge/note_month_reads.h"
#include "merge/ui/merge_window.h"
#include "merge/ui/search_list.h"

namespace hx::merge {

class NoteMergeWindow : public MergeWindow {
  Q_OBJECT

 public:
  NoteMergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
                  QWidget* parent = nullptr);

  void yearlist() override;
  void serchyear(const QString& typed);
  void genexcel();  // "Export Excel"
  SearchList* searchList() const { return list_; }

 protected:
  ui::GridLayout gridLayout() const override;
  void yearEdited(const QString& typed) override { serchyear(typed); }
  bool yearKey(int key) override;
  void takeTypedYear() override;
  void run(const std::string& gstin, const std::vector<std::string>& keys) override;
  void exportExcel() override { genexcel(); }

 private:
  // yearlist: true when a year was taken.
  bool lookUpYear();
  // The entry the person has moved to in the open list.
  std::optional<shell::YearRow> pickedEntry() const;
  void showList();
  // Stores the month `located` names, as `months` has made it ready, and says how it went.
  void readNoteMonth(const MonthFiles& files, const std::string& gstin, const std::string& key,
                     const MonthFile& located, NoteMonthReads& months);
  // After a month that was not stored: says so when an earlier run's Month table stands in.
  void sayOlderTable(const std::string& gstin, const std::string& key);
  void joinNotes(const std::string& gstin, const std::vector<std::string>& keys);

  QCompleter* search_;
  QStringListModel* sessions_;
  SearchList* list_;
  std::vector<shell::YearRow> s2_;  // the list's rows, S2
  bool searched_ = false;           // S2 has been built
};

}  // namespace hx::merge
