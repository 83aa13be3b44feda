#pragma once
// The openers of the windows and programs the menus and buttons reach, by name.
//
// Each subsystem registers its openers once at start (a `setup(registry, ...)` function called
// from main). An opener receives the window that called it: the active window for a menu choice,
// the main window for a feature button. A name without an opener opens nothing.

#include <functional>
#include <map>
#include <string>
#include <string_view>

class QWidget;

namespace hx::ui {

// Names of the openers the shell dispatches to.
namespace win {
inline constexpr const char* kB2b7 = "b2b7";
inline constexpr const char* kB2b8 = "b2b8";
inline constexpr const char* kCrdr = "crdr";
inline constexpr const char* kCrdr8 = "crdr8";
inline constexpr const char* kMulticsv1 = "multicsv1";
inline constexpr const char* kMultigstr2b = "multigstr2b";
inline constexpr const char* kMulti2Crdr = "multi2_crdr";
inline constexpr const char* kTFormat = "t_format";
inline constexpr const char* kOFormat = "o_format";
inline constexpr const char* kGFormat = "g_format";
inline constexpr const char* kTpFormat = "tp_format";
inline constexpr const char* kTemplate = "template";
// The shell's own master windows.
inline constexpr const char* kYear = "year";
inline constexpr const char* kPict = "pict";
inline constexpr const char* kChange = "change";
}  // namespace win

class WindowRegistry {
 public:
  using Opener = std::function<void(QWidget* caller)>;

  // Registers (or replaces) the opener of `name`.
  void add(std::string name, Opener opener);
  bool has(std::string_view name) const;
  // Runs the opener of `name` with `caller`; false when none is registered.
  bool open(std::string_view name, QWidget* caller) const;

 private:
  std::map<std::string, Opener, std::less<>> openers_;
};

}  // namespace hx::ui
