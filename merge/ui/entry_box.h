#pragma once
// A text box of the merge windows: it shows white text on black while it has the focus, typed
// letters come out as capitals where asked (not in a folder: Linux names keep their case), and it
// selects its whole text when the person comes into it. A list or a message box that takes the
// focus for a while and gives it back is no coming in: the text and the cursor stay as the person
// left them.

#include <QLineEdit>

namespace hx::merge {

class EntryBox : public QLineEdit {
  Q_OBJECT

 public:
  EntryBox(const char* name, bool capitals, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Came in by a click: the whole text is selected once the click has placed the cursor, so a
  // key typed right after the click is never swallowed by a late selection.
  bool selectOnRelease_ = false;
};

// A focus change that is the person going to another place, not a list or a box coming up.
bool movesElsewhere(Qt::FocusReason reason);

}  // namespace hx::merge
