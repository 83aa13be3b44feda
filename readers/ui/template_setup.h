#pragma once
// Registers the template programs with the shell: t_format, o_format, g_format and tp_format for
// the Download Template popup (and the older main window's template buttons), the older template
// dialog for that window's Download Template pad, and the main window's two blank layouts. The
// one file of the readers that reaches into the shell.

#include "shell/services.h"

namespace hx::readers {

void setupTemplates(shell::Services& services);

}  // namespace hx::readers
