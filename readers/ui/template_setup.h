#pragma once
// Registers the template programs with the shell: t_format, o_format, g_format and tp_format for
// the Download Template popup (and the older main window's template buttons), and the older
// template dialog for that window's Download Template pad.

#include "shell/services.h"

namespace hx::readers {

void setupTemplates(shell::Services& services);

}  // namespace hx::readers
