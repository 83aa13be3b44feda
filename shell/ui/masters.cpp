#include "shell/ui/masters.h"

#include "shell/ui/change_password_window.h"
#include "shell/ui/create_year_window.h"
#include "shell/ui/shell_window.h"
#include "shell/ui/wallpaper_window.h"

namespace hx::shell {

void setupMasters(Services& services, ShellWindow& owner) {
  ui::WindowRegistry& r = services.registry();
  ShellWindow* main = &owner;
  r.add(ui::win::kYear, [&services, main](QWidget*) {
    auto* w = new CreateYearWindow(services, main);
    w->show();
    w->activateWindow();
  });
  r.add(ui::win::kPict, [&services, main](QWidget* caller) {
    auto* target = qobject_cast<ShellWindow*>(caller);
    auto* w = new WallpaperWindow(services, target ? target : main);
    w->show();
    w->activateWindow();
  });
  r.add(ui::win::kChange, [&services, main](QWidget*) {
    auto* w = new ChangePasswordWindow(services, "ADMIN", main);
    w->show();
    w->activateWindow();
  });
}

}  // namespace hx::shell
