#include "readers/ui/template_setup.h"

#include <QApplication>

#include "readers/templates.h"
#include "readers/ui/template_dialog.h"

namespace hx::readers {

void setupTemplates(shell::Services& services) {
  // The programs take no caller: they always show the main window's wait label.
  const auto program = [&services](const TemplateLayout& layout) {
    services.registry().add(layout.program, [&services, &layout](QWidget*) {
      runTemplate(layout, services.prompter(), services.waitLabel());
    });
  };
  for (const TemplateLayout* layout :
       {&tallyErp9Template(), &ownRecordTemplate(), &portalTemplate(), &tallyPrimeTemplate()}) {
    program(*layout);
  }
  services.registry().add(shell::win::kTemplate, [&services](QWidget*) {
    TemplateDialog dialog(services.prompter(), QApplication::activeWindow());
    dialog.exec();
  });
}

}  // namespace hx::readers
