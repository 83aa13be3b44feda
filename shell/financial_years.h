#pragma once
// The Create Year window's rules over the year table: Add, Edit/Ok, Delete and the grid set-up.

#include <optional>
#include <string>
#include <vector>

#include "shell/shell_tables.h"

namespace hx::shell {

class FinancialYears {
 public:
  // Which box an Add failure sends the focus to.
  enum class Box { None, From, To };
  struct Outcome {
    bool ok = true;
    std::string message;  // empty when ok
    Box focus = Box::From;
  };

  // Ensures the table (default rows when the file is missing) and runs the grid set-up.
  explicit FinancialYears(ShellTables& tables);

  std::vector<YearRow> rows() const { return tables_.years(); }
  // Record number of the current row; yearRecordCount()+1 when the position is past the end.
  int current() const { return current_; }
  void select(int recno) { current_ = recno; }
  std::optional<YearRow> currentRow() const;
  bool editing() const { return editing_; }

  // Record number 7 or less: the first row becomes current; otherwise the record 6 before.
  void gridSetup();

  // A null Date is an empty box.
  Outcome add(const dates::Date& from, const dates::Date& to);
  // Starts an edit: the current row's dates (null past the end) for the two boxes.
  std::pair<dates::Date, dates::Date> edit();
  // Ends the edit: writes the dates into the current row, then the grid set-up.
  void ok(const dates::Date& from, const dates::Date& to);
  // After the question: on yes marks every row starting `from` deleted; then the grid set-up.
  int remove(const dates::Date& from, bool confirmed);

 private:
  int pastEnd() const { return tables_.yearRecordCount() + 1; }

  ShellTables& tables_;
  int current_ = 1;
  bool editing_ = false;
};

}  // namespace hx::shell
