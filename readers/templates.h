#pragma once
// The blank template workbooks of the import layouts, one table each: the Tally ERP 9, own-record,
// portal GSTR-2A (B2B sheet) and TallyPrime layouts that the readers take by column position, and
// the older dialog's Tally layout, whose headings carry no "* " mark.

#include "readers/template_layout.h"

namespace hx::readers {

const TemplateLayout& tallyErp9Template();   // t_format
const TemplateLayout& ownRecordTemplate();   // o_format
const TemplateLayout& portalTemplate();      // g_format
const TemplateLayout& tallyPrimeTemplate();  // tp_format
const TemplateLayout& olderTallyTemplate();

}  // namespace hx::readers
