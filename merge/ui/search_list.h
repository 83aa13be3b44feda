#pragma once
// The year search list (BILL) of the credit/debit-note merge: the sessions found, in Courier 14
// bold, under the title " Search ITEM " and over the footer " Choose Agent ".

#include <QLabel>
#include <QListView>

namespace hx::merge {

class SearchList : public QListView {
  Q_OBJECT

 public:
  explicit SearchList(QWidget* parent = nullptr);
  // Makes the list tall enough for `rows` entries besides its title and footer; the completer
  // that shows it sizes it for the entries alone.
  void fitRows(int rows);
  QLabel* title() const { return title_; }
  QLabel* footer() const { return footer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* title_;
  QLabel* footer_;
};

}  // namespace hx::merge
