// The start program: works in the current folder, removes the stale import tables, makes sure
// of the user and year tables and runs the main window until it closes.
#include <QApplication>
#include <QScreen>
#include <filesystem>

#include "common/ui/qt/desktop_opener.h"
#include "common/ui/qt/qt_prompter.h"
#include "merge/ui/merge_setup.h"
#include "readers/ui/template_setup.h"
#include "shell/installation.h"
#include "shell/messages.h"
#include "shell/services.h"
#include "shell/stale_tables.h"
#include "shell/ui/main_window.h"
#include "workspace_windows/invoice_workspace_setup.h"
#include "workspace_windows/note_workspace_setup.h"

namespace {

// The tables a first start needs; false (after telling the person) when they cannot be made.
bool prepareTables(hx::shell::Services& services) {
  namespace msg = hx::shell::msg;
  try {
    services.tables().ensureYear();
    services.tables().ensureUser();
    return true;
  } catch (const std::exception& e) {
    using State = hx::shell::AdminPasswordSetting::State;
    const State password = hx::shell::adminPasswordSetting().state;
    const std::string text = password == State::Missing ? std::string(msg::kNoAdminPassword)
                             : password == State::Invalid
                                 ? std::string(msg::kInvalidAdminPassword)
                                 : msg::kTablesFailed + std::string(e.what());
    services.prompter().message(text, hx::ui::mb::kStop, msg::kTablesTitle);
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("halvorix");
  app.setOrganizationName("halvorix");
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const std::filesystem::path folder = std::filesystem::current_path();
  hx::shell::removeStaleImportTables(folder);

  hx::ui::QtPrompter prompter;
  hx::ui::DesktopOpener opener;
  hx::shell::Services services(folder, prompter, opener, {screen.width(), screen.height()},
                               hx::shell::initialAdminPassword);
  if (!prepareTables(services)) return 1;
  // Each subsystem registers its windows and programs here, one setup(services) call each.
  hx::workspace::setupInvoiceWorkspaces(services);
  hx::workspace::setupNoteWorkspaces(services);
  hx::readers::setupTemplates(services.registry(), services.blankLayouts(), services.prompter(),
                              services.waitLabel());
  hx::merge::setupMergeWindows(services);

  hx::shell::MainWindow form8(services);
  prompter.setParentWidget(&form8);
  form8.showFullScreen();
  return app.exec();
}
