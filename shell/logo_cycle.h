#pragma once
// The main window's logo animation: the blue part of the logo colour climbs by 2 each tick to 192,
// then runs 114..192 again and again.

namespace hx::shell {

class LogoCycle {
 public:
  // One tick: returns the value to show; after 192 the counter goes back to 112.
  int tick() {
    etime_ += 2;
    const int shown = etime_;
    if (etime_ == 192) etime_ = 112;
    return shown;
  }
  int etime() const { return etime_; }

 private:
  int etime_ = 0;
};

}  // namespace hx::shell
