#pragma once
// The menu popups and their dispatch programs: each bar's number, prompt and what it opens.

#include <optional>
#include <span>
#include <string_view>

#include "common/ui/window_registry.h"

namespace hx::shell {

// Who the opened window receives as caller.
enum class CallerKind { Active, MainWindow, None };

struct Bar {
  int number;
  const char* prompt;  // "\-" is a separator; "\<" marks the access key
  const char* opens;   // opener name; nullptr for a separator
  CallerKind caller;
};

struct Popup {
  const char* name;
  std::span<const Bar> bars;
};

// The main window's four popups, in pad order: adding (first), comexc2 (second),
// gst2a2 (third), dwnl2 (forth).
std::span<const Popup> mainPopups();
// The older main window's one popup adding.
const Popup& olderAddingPopup();

// The bar of `popup` numbered `number`, when it opens something.
const Bar* findBar(const Popup& popup, int number);

// Dispatch of a chosen bar: runs its opener with the caller its table names (active window,
// main window or none). A bar without an opener, or an unknown number, does nothing.
void dispatch(const ui::WindowRegistry& registry, const Popup& popup, int number, QWidget* active,
              QWidget* mainWindow);

void first(const ui::WindowRegistry& r, int mprompt, QWidget* active, QWidget* mainWindow);
void second(const ui::WindowRegistry& r, int mprompt, QWidget* active, QWidget* mainWindow);
void third(const ui::WindowRegistry& r, int mprompt, QWidget* active, QWidget* mainWindow);
void forth(const ui::WindowRegistry& r, int mprompt, QWidget* active, QWidget* mainWindow);

}  // namespace hx::shell
