#pragma once
// What the shell offers every window of the program: the one registry of window openers, the
// user/year table service, the main window's wait label, the screen size of the run, and the
// Prompter/Opener that the application installs (the real ones, or a test's); and what the
// subsystems offer the shell's own windows: the blank layout writers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/ui/blank_layouts.h"
#include "common/ui/prompter.h"
#include "common/ui/wait_label.h"
#include "common/ui/window_registry.h"
#include "shell/shell_tables.h"

namespace hx::shell {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Services {
 public:
  Services(std::filesystem::path workingFolder, ui::Prompter& prompter, ui::Opener& opener,
           ScreenSize screen, std::function<std::optional<std::string>()> initialPassword);

  ui::Prompter& prompter() { return *prompter_; }
  ui::Opener& opener() { return *opener_; }
  ShellTables& tables() { return tables_; }
  ui::WindowRegistry& registry() { return registry_; }
  ui::WaitLabel& waitLabel() { return wait_; }
  ui::BlankLayouts& blankLayouts() { return blankLayouts_; }
  // Full width and height of the primary display at start; windows that size themselves to the
  // screen take these.
  ScreenSize screen() const { return screen_; }
  const std::filesystem::path& workingFolder() const { return tables_.folder(); }

 private:
  ui::Prompter* prompter_;
  ui::Opener* opener_;
  ScreenSize screen_;
  ShellTables tables_;
  ui::WindowRegistry registry_;
  ui::WaitLabel wait_;
  ui::BlankLayouts blankLayouts_;
};

}  // namespace hx::shell
