#pragma once
// An Opener for tests: records the paths it was asked to open instead of starting a program.

#include <string>
#include <vector>

#include "common/ui/prompter.h"

namespace hx::ui {

class RecordingOpener : public Opener {
 public:
  void open(const std::string& path) override { paths_.push_back(path); }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};

}  // namespace hx::ui
