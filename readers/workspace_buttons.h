#pragma once
// The reader buttons of the two workspaces, one per descriptor of the reader lists, in their
// order, and the invoice workspace's books export.

#include "workspace/reader_buttons.h"

namespace hx::readers {

// "CompuTax/ SmartTax" .. "Smart GST New 2B" of the invoice window, both variants.
workspace::PageOneReaders invoicePageOneReaders();
// "Clear Tax" of the note window, both variants.
workspace::PageOneReaders notePageOneReaders();
// The package readers and the books export of the invoice window, both variants.
workspace::PageTwoActions invoicePageTwoActions();

}  // namespace hx::readers
