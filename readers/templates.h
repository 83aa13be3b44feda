#pragma once
// The blank template workbooks of the import layouts, one table each: the Tally ERP 9, own-record,
// portal GSTR-2A (B2B sheet) and TallyPrime layouts that the readers take by column position, and
// the older layouts of the older dialog and the main window: Tally headings without their "* "
// mark, and the own-record and portal layouts in the older styling.

#include "readers/template_layout.h"

namespace hx::readers {

const TemplateLayout& tallyErp9Template();   // t_format
const TemplateLayout& ownRecordTemplate();   // o_format
const TemplateLayout& portalTemplate();      // g_format
const TemplateLayout& tallyPrimeTemplate();  // tp_format
const TemplateLayout& olderTallyTemplate();
const TemplateLayout& olderOwnRecordTemplate();  // the main window's excel
const TemplateLayout& olderPortalTemplate();     // the main window's gstr2

}  // namespace hx::readers
