#pragma once
// The year box of a merge window: an entry box that hands its window the keys that look a year
// up (Enter and the Down, Left and Right arrows) and says when the person leaves it. Its own
// search list or a message box taking the focus for a while is not leaving it.

#include <functional>

#include "merge/ui/entry_box.h"

namespace hx::merge {

class YearBox : public EntryBox {
  Q_OBJECT

 public:
  using EntryBox::EntryBox;

  // lkProcess: false after Del, Backspace or Space (the typed text is not completed), true after
  // any other key.
  bool lkProcess() const { return lkProcess_; }
  // `handler` gets each look-up key before the box acts on it; it returns true when it has used
  // the key up. Keys that a search list passes on to the box reach it too.
  void onLookUpKey(std::function<bool(int key)> handler) { lookUp_ = std::move(handler); }

 signals:
  void left();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::function<bool(int)> lookUp_;
  bool lkProcess_ = true;
};

}  // namespace hx::merge
