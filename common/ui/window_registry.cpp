#include "common/ui/window_registry.h"

namespace hx::ui {

void WindowRegistry::add(std::string name, Opener opener) {
  openers_[std::move(name)] = std::move(opener);
}

bool WindowRegistry::has(std::string_view name) const { return openers_.contains(name); }

bool WindowRegistry::open(std::string_view name, QWidget* caller) const {
  const auto it = openers_.find(name);
  if (it == openers_.end() || !it->second) return false;
  // A copy: the opener may replace registrations while it runs.
  const Opener opener = it->second;
  opener(caller);
  return true;
}

}  // namespace hx::ui
