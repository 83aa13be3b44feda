#pragma once
// Registers the template programs: t_format, o_format, g_format and tp_format for the Download
// Template popup (and the older main window's template buttons), the older template dialog for
// that window's Download Template pad, and the writers of the main window's two blank layouts.
// It takes the shell's registry and writers as the seams they are, so the readers include nothing
// of the shell.

#include "common/ui/blank_layouts.h"
#include "common/ui/prompter.h"
#include "common/ui/wait_label.h"
#include "common/ui/window_registry.h"

namespace hx::readers {

// The programs show `wait`, the main window's wait label, while they write.
void setupTemplates(ui::WindowRegistry& registry, ui::BlankLayouts& blankLayouts,
                    ui::Prompter& prompter, ui::WaitLabel& wait);

}  // namespace hx::readers
