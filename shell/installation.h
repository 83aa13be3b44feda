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

// The initial ADMIN password: the environment variable when set, else the settings file;
// nullopt when neither holds a valid one.
std::optional<std::string> initialAdminPassword();

}  // namespace hx::shell
