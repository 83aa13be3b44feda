/*
 * Lets the user list, add, change and delete financial years, while FinancialYears keeps the
 * current record and the editing state. Text from the two date boxes passes through readDate
 * before it reaches FinancialYears, and dates come back through showDate. Changes to the table are
 * followed by a refill of the grid, which finds the current row again by record number. Exceptions
 * from the table work are caught here and shown as messages.
 */
#include "shell/ui/create_year_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/dates/dates.h"
#include "shell/messages.h"
#include "shell/ui/widgets.h"
#include "shell/year_session.h"

namespace hx::shell {
namespace {

// The From item of each row carries its record number under this role. Grid position cannot
// replace it: with record 2 marked deleted, the second grid row can stand for record 3.
constexpr int kRecnoRole = Qt::UserRole + 1;

// A masked date box. A click past the typed digits puts the cursor at the first free position,
// not where the click fell: typing behind the mask's last blank would go nowhere.
class DateBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The base class goes first, so that cursorPosition is where the click fell. With "12/__/____"
    // a click at position 8 is moved back to 3; a selection is left alone.
    QLineEdit::mousePressEvent(event);
    const int firstFree = displayText().indexOf(QChar('_'));
    if (firstFree >= 0 && cursorPosition() > firstFree && !hasSelectedText())
      setCursorPosition(firstFree);
  }
};

QLineEdit* dateBox(QWidget* parent, const char* name) {
  auto* box = new DateBox(parent);
  box->setObjectName(name);
  // The blanks show up as '_' only in displayText, which is what the mouse handler searches;
  // text() leaves them out but keeps the slashes.
  box->setInputMask("99/99/9999;_");
  box->setStyleSheet(
      "QLineEdit { color: black; background: white; } "
      "QLineEdit:focus { color: white; background: black; }");
  return box;
}

bool validDay(const dates::Date& d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it serves as an index into kDays.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  // Century years need to divide by 400: 29/02/2000 passes, 29/02/1900 does not.
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  return d.day <= kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

}  // namespace

QString CreateYearWindow::showDate(const dates::Date& d) {
  if (d.isNull()) return {};
  // The zero padding gives the eight digits that readDate and the input mask expect, such as
  // 01/04/2025.
  return QString::asprintf("%02d/%02d/%04d", d.day, d.month, d.year);
}

// Works on the digits alone, because an empty masked box still returns its slashes. "31/03/2026"
// becomes 31032026 and is cut into 31, 03 and 2026. "31/03/202" has seven digits and is refused,
// and "31/02/2026" has eight but fails validDay.
std::optional<dates::Date> CreateYearWindow::readDate(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c.isDigit()) digits += c;
  if (digits.isEmpty()) return dates::Date{};
  if (digits.size() != 8) return std::nullopt;
  const dates::Date d{digits.mid(4, 4).toInt(), digits.mid(2, 2).toInt(), digits.left(2).toInt()};
  if (!validDay(d)) return std::nullopt;
  return d;
}

// A dialog-type window, so the window manager keeps it above the main window it belongs to.
CreateYearWindow::CreateYearWindow(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      services_(services),
      years_(services.tables()) {
  setObjectName("year");
  setAttribute(Qt::WA_DeleteOnClose);
  closesOnEscape(this);
  setWindowTitle(msg::kYearCaption);
  grid_ = new QTableWidget(0, 2, this);
  grid_->setHorizontalHeaderLabels({msg::kFrom, msg::kTo});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->verticalHeader()->hide();
  grid_->setMinimumHeight(220);
  // A click on the cell that is already current does not raise currentCellChanged, so clicks need
  // their own connection.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { rowChosen(row); });
  // A row reached with the arrow keys is the current row as well.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling_ && row >= 0) rowChosen(row);
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { rowDoubleClicked(row); });

  from_ = dateBox(this, "from");
  to_ = dateBox(this, "to");
  // textEdited fires for typing but not for setText, so loading a stored year into the boxes does
  // not replace its last day with a proposal.
  connect(from_, &QLineEdit::textEdited, this, &CreateYearWindow::fromTyped);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(from_);
  boxes->addWidget(new QLabel(msg::kTo, this));
  boxes->addWidget(to_);

  add_ = new QPushButton(accessText(msg::kAdd), this);
  exit_ = new QPushButton(accessText(msg::kExit), this);
  edit_ = new QPushButton(accessText(msg::kEdit), this);
  delete_ = new QPushButton(accessText(msg::kDelete), this);
  add_->setObjectName("add");
  exit_->setObjectName("exit");
  edit_->setObjectName("edit");
  delete_->setObjectName("delete");
  connect(add_, &QPushButton::clicked, this, &CreateYearWindow::Add);
  connect(exit_, &QPushButton::clicked, this, &QWidget::close);
  connect(edit_, &QPushButton::clicked, this, &CreateYearWindow::EditOk);
  connect(delete_, &QPushButton::clicked, this, &CreateYearWindow::Delete);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add_, exit_, edit_, delete_}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(boxes);
  layout->addLayout(buttons);
  resize(360, 380);
  if (parent) move(parent->geometry().center() - rect().center());
  gridSetup();
}

void CreateYearWindow::fillGrid() {
  std::vector<YearRow> rows;
  try {
    rows = years_.rows();
  } catch (const std::exception& e) {
    // The rows stay empty after a failure, so the code below clears the grid instead of leaving
    // old rows in it.
    report(std::string(msg::kTablesFailed) + e.what(), nullptr);
  }
  filling_ = true;
  grid_->setRowCount(static_cast<int>(rows.size()));
  int selected = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    auto* from = new QTableWidgetItem(showDate(rows[i].dt));
    from->setData(kRecnoRole, rows[i].recno);
    grid_->setItem(i, 0, from);
    grid_->setItem(i, 1, new QTableWidgetItem(showDate(rows[i].dt1)));
    // Matching by record number keeps the selection on the same year when rows above it come or
    // go. If the current record is not listed, no row is selected.
    if (rows[i].recno == years_.current()) selected = i;
  }
  grid_->clearSelection();
  if (selected >= 0) {
    grid_->selectRow(selected);
    grid_->scrollToItem(grid_->item(selected, 0), QAbstractItemView::PositionAtTop);
  }
  filling_ = false;
}

void CreateYearWindow::gridSetup() {
  fillGrid();
  from_->setFocus();
  update();
}

void CreateYearWindow::rowChosen(int row) {
  if (auto* item = grid_->item(row, 0)) years_.select(item->data(kRecnoRole).toInt());
}

void CreateYearWindow::rowDoubleClicked(int row) {
  // Choosing first makes currentRow read the record that was clicked. Without a current row the
  // boxes keep their text.
  rowChosen(row);
  try {
    if (auto current = years_.currentRow()) {
      from_->setText(showDate(current->dt));
      to_->setText(showDate(current->dt1));
    }
  } catch (const std::exception& e) {
    report(std::string(msg::kTablesFailed) + e.what(), from_);
  }
}

void CreateYearWindow::fromTyped() {
  const auto from = readDate(from_->text());
  // An unfinished or impossible date gives nullopt and an empty box a null Date; both leave To
  // alone. Once From holds a real day, the proposal replaces whatever To contained.
  if (from && !from->isNull()) to_->setText(showDate(proposedTo(*from)));
}

// A null focus leaves the focus where it is, as fillGrid needs when no box is to blame.
void CreateYearWindow::report(const std::string& text, QLineEdit* focus) {
  services_.prompter().message(text, ui::mb::kOk + ui::mb::kInformation, msg::kErrorTitle);
  if (focus) focus->setFocus();
}

// A blank box is not an error here: it yields a null Date, and FinancialYears has to deal with it.
// Only unreadable text is reported, and the caller then stops.
std::optional<dates::Date> CreateYearWindow::boxDate(QLineEdit* box) {
  auto d = readDate(box->text());
  if (!d) report(msg::kBadDate, box);
  return d;
}

void CreateYearWindow::Add() {
  const auto from = boxDate(from_);
  if (!from) return;
  const auto to = boxDate(to_);
  if (!to) return;
  FinancialYears::Outcome outcome;
  try {
    outcome = years_.add(*from, *to);
  } catch (const std::exception& e) {
    report(std::string(msg::kTablesFailed) + e.what(), from_);
    return;
  }
  if (!outcome.ok) {
    // The boxes keep their text, so the user can correct the one that FinancialYears names.
    report(outcome.message, outcome.focus == FinancialYears::Box::To ? to_ : from_);
    return;
  }
  from_->setFocus();
  from_->clear();
  to_->clear();
  fillGrid();
}

// One button serves two steps, told apart by editing() and not by its caption. The first press
// loads the dates and turns the button into Ok; the next stores what the boxes hold.
void CreateYearWindow::EditOk() {
  if (!years_.editing()) {
    std::pair<dates::Date, dates::Date> dates;
    try {
      dates = years_.edit();
    } catch (const std::exception& e) {
      report(std::string(msg::kTablesFailed) + e.what(), from_);
      return;
    }
    const auto [from, to] = dates;
    edit_->setText(accessText(msg::kOk));
    // Add and Exit stay disabled until an Ok goes through; a bad date or a table failure returns
    // before they are enabled again.
    add_->setEnabled(false);
    exit_->setEnabled(false);
    from_->setText(showDate(from));
    to_->setText(showDate(to));
    return;
  }
  const auto from = boxDate(from_);
  if (!from) return;
  const auto to = boxDate(to_);
  if (!to) return;
  try {
    years_.ok(*from, *to);
  } catch (const std::exception& e) {
    report(std::string(msg::kTablesFailed) + e.what(), from_);
    return;
  }
  edit_->setText(accessText(msg::kEdit));
  add_->setEnabled(true);
  exit_->setEnabled(true);
  from_->clear();
  to_->clear();
  gridSetup();
}

void CreateYearWindow::Delete() {
  // The date in the From box names the year to delete, not the row selected in the grid.
  const auto from = boxDate(from_);
  if (!from) return;
  const bool yes = services_.prompter().show(msg::kSureDelete) == ui::mb::kAnswerYes;
  try {
    // remove is called for either answer and receives it as a flag.
    years_.remove(*from, yes);
  } catch (const std::exception& e) {
    report(std::string(msg::kTablesFailed) + e.what(), from_);
  }
  // The refill also runs after a failure, so the grid shows what the table holds now.
  gridSetup();
}

}  // namespace hx::shell
