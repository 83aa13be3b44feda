/*
 * Connects the templates to the shell by storing callbacks in the registry and in blankLayouts.
 * Nothing is written during setup. The callbacks hold the prompter and the wait label by
 * reference, so both must outlive them.
 */
#include "readers/ui/template_setup.h"

#include <QApplication>
#include <utility>

#include "readers/template_programs.h"
#include "readers/templates.h"
#include "readers/ui/template_dialog.h"

namespace hx::readers {

void setupTemplates(ui::WindowRegistry& registry, ui::BlankLayouts& blankLayouts,
                    ui::Prompter& prompter, ui::WaitLabel& wait) {
  // The programs take no caller: they always show the main window's wait label.
  const std::pair<const char*, const TemplateLayout*> programs[] = {
      {ui::win::kTFormat, &tallyErp9Template()},
      {ui::win::kOFormat, &ownRecordTemplate()},
      {ui::win::kGFormat, &portalTemplate()},
      {ui::win::kTpFormat, &tallyPrimeTemplate()}};
  for (const auto& [name, layout] : programs) {
    // The layout pointer is captured by value, because the programs array is gone once setup
    // returns.
    registry.add(name,
                 [&prompter, &wait, layout](QWidget*) { runTemplate(*layout, prompter, wait); });
  }
  registry.add(ui::win::kTemplate, [&prompter](QWidget*) {
    // Built anew for each opening; exec returns when the dialog closes, and only then is it
    // destroyed.
    TemplateDialog dialog(prompter, QApplication::activeWindow());
    dialog.exec();
  });
  blankLayouts = {
      .ownRecord =
          [](const std::string& path) {
            return writeOlderTemplate(OlderTemplate::OwnRecord, path);
          },
      .gstr2 =
          [](const std::string& path) { return writeOlderTemplate(OlderTemplate::Portal, path); }};
}

}  // namespace hx::readers
