#pragma once
// The Change Password window's rules: old password test, confirmation test, store.

#include <string>
#include <string_view>

#include "shell/shell_tables.h"

namespace hx::shell {

class PasswordChange {
 public:
  enum class State { Asking, Accepted, Confirmed };

  PasswordChange(ShellTables& tables, std::string_view userName);

  const std::string& userName() const { return user_; }  // trimmed
  State state() const { return state_; }

  // The old password against the user's rows (uid trimmed, exact); Asking when none matches.
  bool testOld(std::string_view typed);
  // New and confirmed texts, trimmed, identical: Confirmed; otherwise back to Accepted.
  // Only tested once the old password was accepted.
  bool testConfirm(std::string_view newPassword, std::string_view confirmed);
  // Stores `confirmed` trimmed in the first row of the user, hashed. False when nothing to store.
  bool store(std::string_view confirmed);

 private:
  ShellTables& tables_;
  std::string user_;
  State state_ = State::Asking;
};

}  // namespace hx::shell
