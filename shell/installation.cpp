#include "shell/installation.h"

#include <QSettings>
#include <QString>
#include <cstdlib>

namespace hx::shell {

bool isValidInitialPassword(std::string_view t) {
  if (t.size() != 6) return false;
  for (int i = 0; i < 3; ++i)
    if (t[i] < 'a' || t[i] > 'z') return false;
  for (int i = 3; i < 6; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

AdminPasswordSetting adminPasswordSetting() {
  std::string value;
  if (const char* env = std::getenv(kAdminPasswordVariable); env && *env) {
    value = env;
  } else {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "halvorix", "halvorix");
    value = settings.value(kAdminPasswordKey).toString().toStdString();
  }
  using State = AdminPasswordSetting::State;
  if (value.empty()) return {State::Missing, {}};
  if (!isValidInitialPassword(value)) return {State::Invalid, {}};
  return {State::Valid, value};
}

std::optional<std::string> initialAdminPassword() {
  AdminPasswordSetting setting = adminPasswordSetting();
  if (setting.state != AdminPasswordSetting::State::Valid) return std::nullopt;
  return std::move(setting.value);
}

}  // namespace hx::shell
