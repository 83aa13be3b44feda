#pragma once
// Progress of a long read or write: called now and then with the work done out of the total
// (total 0 when unknown). The window behind it repaints and moves its progress bar.

#include <cstdint>
#include <functional>

namespace hx::ui {
using ProgressFn = std::function<void(std::int64_t done, std::int64_t total)>;
}  // namespace hx::ui
