#pragma once
// The Log In rule: the first row of the user name whose password matches, and its rights.

#include <optional>
#include <string>
#include <string_view>

#include "shell/shell_tables.h"

namespace hx::shell {

struct LoginResult {
  std::string uid;
  Rights rights{};
};

// The first visible row whose uid equals `uid` (trailing blanks ignored; leading blanks and
// letter case count) and whose password matches `typed` trimmed. A clear-text match stores the
// password hashed at once.
std::optional<LoginResult> logIn(ShellTables& tables, std::string_view uid, std::string_view typed);

// True when `row`'s stored password (hash, or older clear text) matches `typed` trimmed.
bool passwordMatches(const UserRow& row, std::string_view typed);

// Trailing blanks removed.
std::string rightTrim(std::string_view text);

}  // namespace hx::shell
