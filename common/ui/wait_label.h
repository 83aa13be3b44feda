#pragma once
// A wait label ("Please Keep Patience ...") as the work that shows it sees it: shown and hidden
// through a handler the window owning the label installs (the main window's, for the template
// programs, whichever window is active).

#include <functional>

namespace hx::ui {

class WaitLabel {
 public:
  using Handler = std::function<void(bool visible)>;

  // The window that owns the label installs how to show and hide it (and repaint at once).
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  const Handler& handler() const { return handler_; }

  void show() { set(true); }
  void hide() { set(false); }
  bool visible() const { return visible_; }

 private:
  void set(bool v) {
    visible_ = v;
    if (handler_) handler_(v);
  }

  Handler handler_;
  bool visible_ = false;
};

// Shows the label for the lifetime of the scope, hidden again however the scope ends.
class WaitScope {
 public:
  explicit WaitScope(WaitLabel& label) : label_(label) { label_.show(); }
  ~WaitScope() { label_.hide(); }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;

 private:
  WaitLabel& label_;
};

// Sends the label's showing to another window's label for the lifetime of the scope (the older
// main window's template buttons show their own label).
class WaitRedirect {
 public:
  WaitRedirect(WaitLabel& label, WaitLabel::Handler to) : label_(label), saved_(label.handler()) {
    label_.setHandler(std::move(to));
  }
  ~WaitRedirect() { label_.setHandler(std::move(saved_)); }
  WaitRedirect(const WaitRedirect&) = delete;
  WaitRedirect& operator=(const WaitRedirect&) = delete;

 private:
  WaitLabel& label_;
  WaitLabel::Handler saved_;
};

}  // namespace hx::ui
