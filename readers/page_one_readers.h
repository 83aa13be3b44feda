#pragma once
// The page-1 button tables of the two workspaces: the GST-software readers in button order.

#include "workspace/page_one_readers.h"

namespace hx::readers {

// "CompuTax/ SmartTax" .. "Smart GST New 2B" of the invoice window, both variants.
workspace::PageOneReaders invoicePageOneReaders();
// "Clear Tax" of the note window, both variants.
workspace::PageOneReaders notePageOneReaders();

}  // namespace hx::readers
