#pragma once
// The template programs of the Download Template menu (t_format, o_format, g_format, tp_format)
// and the older template dialog's three workbooks: save dialog, wait label, one atomic save,
// then the closing message. A cancelled dialog ends the program before anything shows.

#include <string>

#include "common/ui/prompter.h"
#include "common/ui/wait_label.h"
#include "readers/template_layout.h"

namespace hx::readers {

enum class TemplateStatus { Saved, Cancelled, Failed };

struct TemplateResult {
  TemplateStatus status = TemplateStatus::Cancelled;
  std::string path;   // the file written, for Saved
  std::string error;  // what failed and where, for Failed
};

// One template program: the save dialog ("Excel file:", the layout's name, type "xlsx", the
// type it is saved as; a typed ".xls" gives way to ".xlsx"), the wait
// label while it writes, then "File Export Successful............." (or the failure and its
// cause, the label hidden first).
TemplateResult runTemplate(const TemplateLayout& layout, ui::Prompter& prompter,
                           ui::WaitLabel& wait);

TemplateResult t_format(ui::Prompter& prompter, ui::WaitLabel& wait);
TemplateResult o_format(ui::Prompter& prompter, ui::WaitLabel& wait);
TemplateResult g_format(ui::Prompter& prompter, ui::WaitLabel& wait);
TemplateResult tp_format(ui::Prompter& prompter, ui::WaitLabel& wait);

// The older dialog's workbooks: Tally headings without their "* ", the own-record and portal
// layouts the main window's blank-layout buttons write too.
enum class OlderTemplate { TallyErp9, OwnRecord, Portal };

const TemplateLayout& olderLayout(OlderTemplate which);

// Writes it at `path` (".xlsx" added when missing); returns the path written. Throws SheetError.
std::string writeOlderTemplate(OlderTemplate which, const std::string& path);
// A button of the older dialog: a save dialog without prompt, name or type, the dialog's wait
// label while it writes; a failure is reported, success shows nothing.
TemplateResult runOlderTemplate(OlderTemplate which, ui::Prompter& prompter, ui::WaitLabel& wait);

}  // namespace hx::readers
