#pragma once
// The merge window for a layout: the kind of window its run needs.

#include <QWidget>

#include "merge/layout.h"
#include "merge/ui/merge_window.h"
#include "shell/services.h"

namespace hx::merge {

// A new window, not yet shown, that deletes itself once closed; `myid` is the window that opens
// it.
MergeWindow* newMergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
                            QWidget* parent = nullptr);

}  // namespace hx::merge
