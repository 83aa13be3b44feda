/*
 * Runs an export from the result check and save dialog to opening the saved file. Each way out
 * returns an outcome, and refusals and errors are shown to the user first, whereas cancelling is
 * silent.
 */
#include "workbooks/export_flow.h"

#include <stdexcept>

#include "common/files/held_open.h"
#include "common/xlsx/atomic_save.h"
#include "workbooks/messages.h"

namespace hx::workbooks {
namespace {

int show(ui::Prompter& prompter, const msg::Box& box) {
  return prompter.message(box.text, box.code, box.title, box.timeoutMs);
}

}  // namespace

ExportOutcome exportWorkbook(ui::Prompter& prompter, ui::Opener& opener, const ExportSteps& steps) {
  if (!steps.hasResult()) {
    show(prompter, msg::kNoResult);
    return ExportOutcome::NoResult;
  }
  const auto answer = prompter.saveFile("", "", "");
  if (!answer || answer->empty()) return ExportOutcome::Cancelled;
  auto wait = [&](bool shown) {
    if (steps.waitLabel) steps.waitLabel(shown);
  };
  // Refused before the wait label and the long write; the save itself checks again.
  if (files::isHeldOpen(xlsx::withXlsxExtension(*answer))) {
    show(prompter, msg::kAlreadyOpen);
    return ExportOutcome::Failed;
  }
  wait(true);
  std::string saved;
  try {
    saved = steps.write(*answer, steps.progress);
  } catch (const xlsx::HeldOpenError&) {
    wait(false);
    show(prompter, msg::kAlreadyOpen);
    return ExportOutcome::Failed;
  } catch (const std::exception& e) {
    // The label is hidden before the message appears, so it does not stay up behind it.
    wait(false);
    prompter.message(std::string(msg::kExportFailed) + e.what(), ui::mb::kOk + ui::mb::kStop,
                     msg::kExportFailedTitle, 0);
    return ExportOutcome::Failed;
  }
  wait(false);
  opener.open(saved);
  return ExportOutcome::Saved;
}

}  // namespace hx::workbooks
