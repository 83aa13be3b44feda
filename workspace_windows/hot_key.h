#pragma once
// Captions carry their hot key as "\<" before the letter; Qt marks it with '&'.

#include <QString>

namespace hx::workspace {

inline QString hotKeyCaption(const char* caption) {
  QString text = QString::fromUtf8(caption);
  text.replace("&", "&&");
  text.replace("\\<", "&");
  return text;
}

}  // namespace hx::workspace
