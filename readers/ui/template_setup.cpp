#include "readers/ui/template_setup.h"

#include <QApplication>
#include <utility>

#include "readers/template_programs.h"
#include "readers/templates.h"
#include "readers/ui/template_dialog.h"

namespace hx::readers {

void setupTemplates(shell::Services& services) {
  // The programs take no caller: they always show the main window's wait label.
  const std::pair<const char*, const TemplateLayout*> programs[] = {
      {shell::win::kTFormat, &tallyErp9Template()},
      {shell::win::kOFormat, &ownRecordTemplate()},
      {shell::win::kGFormat, &portalTemplate()},
      {shell::win::kTpFormat, &tallyPrimeTemplate()}};
  for (const auto& [name, layout] : programs) {
    services.registry().add(name, [&services, layout](QWidget*) {
      runTemplate(*layout, services.prompter(), services.waitLabel());
    });
  }
  services.registry().add(shell::win::kTemplate, [&services](QWidget*) {
    TemplateDialog dialog(services.prompter(), QApplication::activeWindow());
    dialog.exec();
  });
  services.blankLayouts() = {
      .ownRecord =
          [](const std::string& path) {
            return writeOlderTemplate(OlderTemplate::OwnRecord, path);
          },
      .gstr2 =
          [](const std::string& path) { return writeOlderTemplate(OlderTemplate::Portal, path); }};
}

}  // namespace hx::readers
