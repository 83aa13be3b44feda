#pragma once
// Registers the shell's own master windows (financial years, wallpaper, password) as openers.

#include "shell/services.h"

namespace hx::shell {

class ShellWindow;

// "year" opens the Create Year window, "pict" the wallpaper window for the caller's wallpaper
// (the owner when the caller is no main window), "change" the Change Password window for ADMIN.
void setupMasters(Services& services, ShellWindow& owner);

}  // namespace hx::shell
