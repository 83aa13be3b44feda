/*
 * Runs a template program from the save dialog to the closing message. Both runTemplate and
 * runOlderTemplate describe their differences in a SaveSteps and hand it to save, which alone
 * talks to the prompter and the wait label. The layout itself is picked before that and reaches
 * save only inside the write callback, so save knows nothing about layouts. Failures of the write
 * come back in the TemplateResult instead of as exceptions.
 */
#include "readers/template_programs.h"

#include <functional>

#include "common/xlsx/atomic_save.h"
#include "readers/messages.h"
#include "readers/templates.h"

namespace hx::readers {
namespace {

// What differs between the programs around the one save.
struct SaveSteps {
  const char* prompt;
  const char* defaultName;
  const char* type;
  std::function<std::string(const std::string& chosen)> write;
  bool reportSuccess;
  bool messageWhileWaiting;
};

TemplateResult save(const SaveSteps& steps, ui::Prompter& prompter, ui::WaitLabel& wait) {
  const auto chosen = prompter.saveFile(steps.prompt, steps.defaultName, steps.type);
  // A cancelled dialog and an empty name both end here, with the default status Cancelled and the
  // wait label never shown.
  if (!chosen || chosen->empty()) return {};
  TemplateResult result;
  // Carries the held-open case out of the block below, because its message must wait until the
  // label is gone.
  bool heldOpen = false;
  {
    // The label is up for exactly this block; leaving it ends the scope before a failure is
    // reported.
    ui::WaitScope waiting(wait);
    try {
      result.path = steps.write(*chosen);
      result.status = TemplateStatus::Saved;
    } catch (const xlsx::HeldOpenError& e) {
      result.status = TemplateStatus::Failed;
      result.error = e.what();
      heldOpen = true;
    } catch (const std::exception& e) {
      result.status = TemplateStatus::Failed;
      result.error = e.what();
    }
    if (result.status == TemplateStatus::Saved && steps.reportSuccess &&
        steps.messageWhileWaiting) {
      prompter.show(msg::kExportDone);
    }
  }
  if (heldOpen) {
    prompter.show(msg::kAlreadyOpen);
  } else if (result.status == TemplateStatus::Failed) {
    prompter.show(msg::kExportFailed, result.error);
  } else if (steps.reportSuccess && !steps.messageWhileWaiting) {
    prompter.show(msg::kExportDone);
  }
  return result;
}

}  // namespace

TemplateResult runTemplate(const TemplateLayout& layout, ui::Prompter& prompter,
                           ui::WaitLabel& wait) {
  // The callback holds the layout by reference, which is enough because save calls it before
  // runTemplate returns. The extension is settled first, since writeTemplate uses the path as
  // given.
  const SaveSteps steps{.prompt = msg::kExportPrompt,
                        .defaultName = layout.defaultName,
                        .type = msg::kTemplateType,
                        .write =
                            [&layout](const std::string& chosen) {
                              return writeTemplate(layout, xlsx::withXlsxInPlaceOfXls(chosen));
                            },
                        .reportSuccess = true,
                        .messageWhileWaiting = layout.messageWhileWaiting};
  return save(steps, prompter, wait);
}

TemplateResult t_format(ui::Prompter& p, ui::WaitLabel& w) {
  return runTemplate(tallyErp9Template(), p, w);
}
TemplateResult o_format(ui::Prompter& p, ui::WaitLabel& w) {
  return runTemplate(ownRecordTemplate(), p, w);
}
TemplateResult g_format(ui::Prompter& p, ui::WaitLabel& w) {
  return runTemplate(portalTemplate(), p, w);
}
TemplateResult tp_format(ui::Prompter& p, ui::WaitLabel& w) {
  return runTemplate(tallyPrimeTemplate(), p, w);
}

const TemplateLayout& olderLayout(OlderTemplate which) {
  switch (which) {
    case OlderTemplate::OwnRecord:
      return olderOwnRecordTemplate();
    case OlderTemplate::Portal:
      return olderPortalTemplate();
    case OlderTemplate::TallyErp9:
      break;
  }
  // TallyErp9 leaves the switch to arrive here, so the function returns a layout on every path.
  return olderTallyTemplate();
}

std::string writeOlderTemplate(OlderTemplate which, const std::string& path) {
  return writeTemplate(olderLayout(which), xlsx::withXlsxExtension(path));
}

TemplateResult runOlderTemplate(OlderTemplate which, ui::Prompter& prompter, ui::WaitLabel& wait) {
  // With reportSuccess false neither success message can show, whatever messageWhileWaiting says.
  const SaveSteps steps{
      .prompt = "",
      .defaultName = "",
      .type = "",
      .write = [which](const std::string& chosen) { return writeOlderTemplate(which, chosen); },
      .reportSuccess = false,
      .messageWhileWaiting = false};
  return save(steps, prompter, wait);
}

}  // namespace hx::readers
