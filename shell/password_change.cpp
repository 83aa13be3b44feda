#include "shell/password_change.h"

#include "shell/login.h"
#include "shell/password.h"

namespace hx::shell {

PasswordChange::PasswordChange(ShellTables& tables, std::string_view userName)
    : tables_(tables), user_(trimBlanks(userName)) {}

bool PasswordChange::testOld(std::string_view typed) {
  for (const UserRow& row : tables_.users()) {
    if (trimBlanks(row.uid) == user_ && passwordMatches(row, typed)) {
      if (!isPasswordHash(row.hash)) tables_.storePassword(row.recno, trimBlanks(typed));
      if (state_ == State::Asking) state_ = State::Accepted;
      return true;
    }
  }
  state_ = State::Asking;
  return false;
}

bool PasswordChange::testConfirm(std::string_view newPassword, std::string_view confirmed) {
  if (state_ == State::Asking) return false;
  const bool same = trimBlanks(newPassword) == trimBlanks(confirmed);
  state_ = same ? State::Confirmed : State::Accepted;
  return same;
}

bool PasswordChange::store(std::string_view confirmed) {
  if (state_ != State::Confirmed) return false;
  for (const UserRow& row : tables_.users()) {
    if (trimBlanks(row.uid) == user_) {
      tables_.storePassword(row.recno, trimBlanks(confirmed));
      return true;
    }
  }
  return false;
}

}  // namespace hx::shell
