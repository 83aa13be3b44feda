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

std::optional<std::string> initialAdminPassword() {
  if (const char* env = std::getenv(kAdminPasswordVariable); env && *env) {
    if (isValidInitialPassword(env)) return std::string(env);
    return std::nullopt;
  }
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "halvorix", "halvorix");
  const std::string value = settings.value(kAdminPasswordKey).toString().toStdString();
  if (isValidInitialPassword(value)) return value;
  return std::nullopt;
}

}  // namespace hx::shell
