#include "shell/login.h"

#include "shell/password.h"

namespace hx::shell {

std::string rightTrim(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool passwordMatches(const UserRow& row, std::string_view typed) {
  if (isPasswordHash(row.hash)) return hashMatches(row.hash, typed);
  return clearTextMatches(row.pass, typed);
}

std::optional<LoginResult> logIn(ShellTables& tables, std::string_view uid,
                                 std::string_view typed) {
  const std::string wanted = rightTrim(uid);
  for (const UserRow& row : tables.users()) {
    if (rightTrim(row.uid) != wanted || !passwordMatches(row, typed)) continue;
    if (!isPasswordHash(row.hash)) tables.storePassword(row.recno, trimBlanks(typed));
    return LoginResult{row.uid, row.rights};
  }
  return std::nullopt;
}

}  // namespace hx::shell
