#pragma once
// The Opener of the running program: the desktop's default program for the file.

#include "common/ui/prompter.h"

namespace hx::ui {

class DesktopOpener : public Opener {
 public:
  void open(const std::string& path) override;
};

}  // namespace hx::ui
