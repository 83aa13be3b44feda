#pragma once
// The Create Year window `year`: the financial years in a grid, with Add, Edit/Ok and Delete.
// It shows its dates as dd/mm/yyyy; how the rest of the program writes dates stays as it was.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <optional>

#include "shell/financial_years.h"
#include "shell/services.h"

namespace hx::shell {

class CreateYearWindow : public QWidget {
  Q_OBJECT
 public:
  CreateYearWindow(Services& services, QWidget* parent);

  QTableWidget* grid() const { return grid_; }
  QLineEdit* fromBox() const { return from_; }
  QLineEdit* toBox() const { return to_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* exitButton() const { return exit_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }
  const FinancialYears& years() const { return years_; }

  void Add();
  void EditOk();
  void Delete();

  // dd/mm/yyyy, or an empty text for a blank date.
  static QString showDate(const dates::Date& d);
  // A box's text: nullopt when it holds no real date, a null Date when it is empty.
  static std::optional<dates::Date> readDate(const QString& text);

 private:
  void gridSetup();
  void fillGrid();
  void fromTyped();
  void rowChosen(int row);
  void rowDoubleClicked(int row);
  std::optional<dates::Date> boxDate(QLineEdit* box);
  void report(const std::string& text, QLineEdit* focus);

  Services& services_;
  FinancialYears years_;
  QTableWidget* grid_;
  QLineEdit* from_;
  QLineEdit* to_;
  QPushButton* add_;
  QPushButton* exit_;
  QPushButton* edit_;
  QPushButton* delete_;
  bool filling_ = false;  // the grid's own selection while it refills chooses no row
};

}  // namespace hx::shell
