#include "workbooks/export_flow.h"

#include <filesystem>
#include <stdexcept>

#include "common/xlsx/atomic_save.h"
#include "workbooks/messages.h"

namespace hx::workbooks {
namespace {

int show(ui::Prompter& prompter, const msg::Box& box) {
  return prompter.message(box.text, box.code, box.title, box.timeoutMs);
}

}  // namespace

bool isOpenElsewhere(const std::string& workbook) {
  const std::filesystem::path target(workbook);
  const std::string name = target.filename().string();
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  return std::filesystem::exists(folder / (".~lock." + name + "#"), ec) ||
         std::filesystem::exists(folder / ("~$" + name), ec);
}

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
  if (isOpenElsewhere(xlsx::withXlsxExtension(*answer))) {
    show(prompter, msg::kAlreadyOpen);
    return ExportOutcome::Failed;
  }
  wait(true);
  std::string saved;
  try {
    saved = steps.write(*answer, steps.progress);
  } catch (const std::exception& e) {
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
