#pragma once
// What a load showed through the test prompter, in a form tests compare directly.

#include <string>
#include <tuple>
#include <vector>

#include "common/ui/script_prompter.h"

namespace hx::test {

// A message as text, code, title and time-out.
using Message = std::tuple<std::string, int, std::string, int>;

inline std::vector<Message> messagesOf(const ui::ScriptPrompter& p) {
  std::vector<Message> out;
  for (const auto& m : p.messages()) out.emplace_back(m.text, m.code, m.title, m.timeoutMs);
  return out;
}

inline std::vector<ui::Shown> shownOf(const ui::ScriptPrompter& p, ui::Shown::Kind kind) {
  std::vector<ui::Shown> out;
  for (const auto& s : p.shown()) {
    if (s.kind == kind) out.push_back(s);
  }
  return out;
}

}  // namespace hx::test
