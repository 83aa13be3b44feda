#include "shell/dispatch.h"

#include <array>

namespace hx::shell {
namespace {

constexpr const char* kSep = "\\-";

// The template programs take no caller; they show the main window's wait label themselves.
constexpr std::array kAdding{
    Bar{3, "\\<2. Create New Year", ui::win::kYear, CallerKind::None},
    Bar{4, "\\<3. Change WallPaper", ui::win::kPict, CallerKind::MainWindow},
    Bar{5, kSep, nullptr, CallerKind::None},
    Bar{6, "\\<4. Change Password", ui::win::kChange, CallerKind::None},
};
constexpr std::array kComexc2{
    Bar{1, "\\<1 GSTR-2B Merge Excel", ui::win::kMultigstr2b, CallerKind::Active},
    Bar{2, kSep, nullptr, CallerKind::None},
    Bar{3, "\\<2 GSTR-2A Merge (CrDr)", ui::win::kMulti2Crdr, CallerKind::Active},
    Bar{4, kSep, nullptr, CallerKind::None},
    Bar{5, "\\<3 GSTR-2A Merge Excel", ui::win::kMulticsv1, CallerKind::Active},
};
constexpr std::array kGst2a2{
    Bar{1, "\\<1 GSTR2B Reconciliation (B2B)", ui::win::kB2b8, CallerKind::Active},
    Bar{2, kSep, nullptr, CallerKind::None},
    Bar{3, "\\<2 GSTR2B Reconciliation (CrDr)", ui::win::kCrdr8, CallerKind::Active},
    Bar{4, kSep, nullptr, CallerKind::None},
    Bar{5, "\\<3 GSTR2A Reconciliation (B2B)", ui::win::kB2b7, CallerKind::Active},
    Bar{6, kSep, nullptr, CallerKind::None},
    Bar{7, "\\<4 GSTR2A Reconciliation (CrDr)", ui::win::kCrdr, CallerKind::Active},
};
constexpr std::array kDwnl2{
    Bar{1, "\\<1 Excel Format of Tallyerp", ui::win::kTFormat, CallerKind::None},
    Bar{2, kSep, nullptr, CallerKind::None},
    Bar{3, "\\<2 Excel Format for Own Record", ui::win::kOFormat, CallerKind::None},
    Bar{4, kSep, nullptr, CallerKind::None},
    Bar{5, "\\<3 Excel Format for Govt.(2A)", ui::win::kGFormat, CallerKind::None},
    Bar{6, kSep, nullptr, CallerKind::None},
    Bar{7, "\\<4 Excel Format of TallyPrime", ui::win::kTpFormat, CallerKind::None},
};
const std::array kPopups{Popup{"adding", kAdding}, Popup{"comexc2", kComexc2},
                         Popup{"gst2a2", kGst2a2}, Popup{"dwnl2", kDwnl2}};

constexpr std::array kOlderAdding{
    Bar{1, "\\<1. GSTR-2A Reconciliation (B2B)", ui::win::kB2b7, CallerKind::Active},
    Bar{2, kSep, nullptr, CallerKind::None},
    Bar{3, "\\<2. GSTR-2A Reconciliation (Credit/Debit Note)", ui::win::kCrdr, CallerKind::Active},
    Bar{4, kSep, nullptr, CallerKind::None},
    Bar{5, "\\<3. GSTR-2A Combine Excel", ui::win::kMulticsv1, CallerKind::Active},
    Bar{6, kSep, nullptr, CallerKind::None},
    Bar{7, "\\<5. Create New Year", ui::win::kYear, CallerKind::None},
    Bar{8, "\\<6. Change WallPaper", ui::win::kPict, CallerKind::MainWindow},
    Bar{9, kSep, nullptr, CallerKind::None},
    Bar{10, "\\<7. Change Password", ui::win::kChange, CallerKind::None},
};
const Popup kOlderAddingPopup{"adding", kOlderAdding};

}  // namespace

std::span<const Popup> mainPopups() { return kPopups; }
const Popup& olderAddingPopup() { return kOlderAddingPopup; }

const Bar* findBar(const Popup& popup, int number) {
  for (const Bar& bar : popup.bars)
    if (bar.number == number && bar.opens) return &bar;
  return nullptr;
}

void dispatch(const ui::WindowRegistry& registry, const Popup& popup, int number, QWidget* active,
              QWidget* mainWindow) {
  const Bar* bar = findBar(popup, number);
  if (!bar) return;
  QWidget* caller = bar->caller == CallerKind::Active       ? active
                    : bar->caller == CallerKind::MainWindow ? mainWindow
                                                            : nullptr;
  registry.open(bar->opens, caller);
}

void first(const ui::WindowRegistry& r, int n, QWidget* a, QWidget* m) {
  dispatch(r, kPopups[0], n, a, m);
}
void second(const ui::WindowRegistry& r, int n, QWidget* a, QWidget* m) {
  dispatch(r, kPopups[1], n, a, m);
}
void third(const ui::WindowRegistry& r, int n, QWidget* a, QWidget* m) {
  dispatch(r, kPopups[2], n, a, m);
}
void forth(const ui::WindowRegistry& r, int n, QWidget* a, QWidget* m) {
  dispatch(r, kPopups[3], n, a, m);
}

}  // namespace hx::shell
