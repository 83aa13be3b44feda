#pragma once
// The installation's settings: the initial password of ADMIN, which a first start needs.

#include <optional>
#include <string>
#include <string_view>

namespace hx::shell {

// Environment variable that carries the initial ADMIN password.
inline constexpr const char* kAdminPasswordVariable = "HALVORIX_ADMIN_PASSWORD";
// Key of the same setting in halvorix.conf (QSettings, organisation and application "halvorix").
inline constexpr const char* kAdminPasswordKey = "install/adminPassword";

// Three lower-case letters followed by three digits.
bool isValidInitialPassword(std::string_view text);

// What the installation says of the initial ADMIN password: nothing, a text of the wrong shape,
// or a valid password. The environment variable counts when set, else the settings file.
struct AdminPasswordSetting {
  enum class State { Missing, Invalid, Valid };
  State state = State::Missing;
  std::string value;  // the password when valid
};
AdminPasswordSetting adminPasswordSetting();

// The initial ADMIN password: the setting when it is valid, else nullopt.
std::optional<std::string> initialAdminPassword();

}  // namespace hx::shell
