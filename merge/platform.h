#pragma once
// The platform layers the merge stands on, named within the merge's namespace.

namespace hx::table {}
namespace hx::sheet {}
namespace hx::xlsx {}
namespace hx::dates {}
namespace hx::dbf {}
namespace hx::ui {}
namespace hx::import {}
namespace hx::workspace {}

namespace hx::merge {
using namespace hx::table;
using namespace hx::sheet;
using namespace hx::xlsx;
using namespace hx::dates;
using namespace hx::dbf;
using namespace hx::ui;
using namespace hx::import;
using namespace hx::workspace;  // the grid layout types, until the grids move to common
}  // namespace hx::merge
