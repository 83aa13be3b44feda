#pragma once
// The page-2 readers and the books export of the invoice workspace, both variants.

#include "workspace/page_two_readers.h"

namespace hx::readers {

workspace::PageTwoActions invoicePageTwoActions();

}  // namespace hx::readers
