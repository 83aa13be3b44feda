#pragma once
// Which portal statement a load reads for: GSTR-2A or GSTR-2B (windows, readers and merges alike).

namespace hx::import {

enum class Variant { Gstr2a, Gstr2b };

}  // namespace hx::import
