// Writes the four template workbooks of the Download Template menu and the older dialog's three
// into the folder given as the first argument, under their proposed names.
#include <filesystem>
#include <iostream>

#include "common/xlsx/atomic_save.h"
#include "readers/template_programs.h"
#include "readers/templates.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_templates FOLDER\n";
    return 2;
  }
  namespace r = hx::readers;
  const std::filesystem::path folder = argv[1];
  try {
    std::filesystem::create_directories(folder);
    for (const r::TemplateLayout* l : {&r::tallyErp9Template(), &r::ownRecordTemplate(),
                                       &r::portalTemplate(), &r::tallyPrimeTemplate()}) {
      std::cout << r::writeTemplate(
                       *l, hx::xlsx::withXlsxInPlaceOfXls((folder / l->defaultName).string()))
                << "\n";
    }
    const std::pair<r::OlderTemplate, const char*> older[]{
        {r::OlderTemplate::TallyErp9, "OlderTally"},
        {r::OlderTemplate::OwnRecord, "OlderOwnRecord"},
        {r::OlderTemplate::Portal, "OlderPortal"}};
    for (const auto& [which, name] : older)
      std::cout << r::writeOlderTemplate(which, (folder / name).string()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
