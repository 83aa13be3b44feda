// The start program: works in the current folder, removes the stale import tables, makes sure
// of the user and year tables and runs the main window until it closes.
#include <QApplication>
#include <QScreen>
#include <filesystem>

#include "common/ui/qt/desktop_opener.h"
#include "common/ui/qt/qt_prompter.h"
#include "shell/installation.h"
#include "shell/messages.h"
#include "shell/services.h"
#include "shell/stale_tables.h"
#include "shell/ui/main_window.h"
#include "workspace/ui/invoice_workspace_setup.h"
#include "workspace/ui/note_workspace_setup.h"

namespace {

// The tables a first start needs; false (after telling the person) when they cannot be made.
bool prepareTables(hx::shell::Services& services) {
  namespace msg = hx::shell::msg;
  try {
    services.tables().ensureYear();
    services.tables().ensureUser();
    return true;
  } catch (const std::exception& e) {
    const bool noPassword = !hx::shell::initialAdminPassword().has_value();
    services.prompter().message(noPassword ? std::string(msg::kNoAdminPassword)
                                           : std::string(msg::kTablesFailed) + e.what(),
                                hx::ui::mb::kStop, msg::kTablesTitle);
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

  hx::shell::MainWindow form8(services);
  prompter.setParentWidget(&form8);
  form8.showFullScreen();
  return app.exec();
}
