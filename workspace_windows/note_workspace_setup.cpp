/*
 * Puts two openers into the shell's registry, each building a new NoteWorkspace of its own variant
 * whenever it is called.
 */
#include "workspace_windows/note_workspace_setup.h"

#include "common/ui/qt/child_area.h"
#include "readers/workspace_buttons.h"
#include "workspace_windows/note_workspace.h"

namespace hx::workspace {
namespace {

void registerVariant(shell::Services& services, const char* name, import::Variant variant) {
  services.registry().add(name, [&services, variant](QWidget* caller) {
    // No pointer is kept: the frame sets WA_DeleteOnClose, so closing the window deletes it.
    // Opening the same name twice builds two windows, each with its own working set.
    auto* workspace = new NoteWorkspace(variant, caller, services.prompter(), services.opener(),
                                        workspaceParent(caller), readers::notePageOneReaders());
    ui::showChildWindow(workspace, caller);
  });
}

}  // namespace

void setupNoteWorkspaces(shell::Services& services) {
  registerVariant(services, ui::win::kCrdr, import::Variant::Gstr2a);
  registerVariant(services, ui::win::kCrdr8, import::Variant::Gstr2b);
}

}  // namespace hx::workspace
