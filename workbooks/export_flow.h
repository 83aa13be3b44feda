#pragma once
// What both workbook exports do around the writing: refuse when there is no result, ask for the
// file, show the wait label while writing, report every failure with its cause (the one fixed
// message when the workbook is open in a spreadsheet program), and open the saved file with the
// desktop's program.

#include <functional>
#include <string>

#include "common/ui/progress.h"
#include "common/ui/prompter.h"

namespace hx::workbooks {

enum class ExportOutcome { NoResult, Cancelled, Failed, Saved };

struct ExportSteps {
  std::function<bool()> hasResult{};
  // Writes the workbook for the dialog's answer; returns the path saved (".xlsx" added when
  // missing). Throws on failure.
  std::function<std::string(const std::string& path, const ui::ProgressFn& progress)> write{};
  std::function<void(bool shown)> waitLabel{};  // may be empty
  ui::ProgressFn progress{};                    // may be empty
};

ExportOutcome exportWorkbook(ui::Prompter& prompter, ui::Opener& opener, const ExportSteps& steps);

}  // namespace hx::workbooks
