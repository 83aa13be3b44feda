// Times a monthly merge run through its window (not a test): the window made offscreen at
// 1366x768, a month's workbook picked and the year chosen as a person would, then Proceed, every
// message answered by the test prompter. Run it on a folder merge_bench has kept, to set the
// window's figure beside the bench's:
//   merge_window_bench [2a|2b|notes] folder
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "merge/layout.h"
#include "merge/month_keys.h"
#include "merge/ui/merge_window.h"
#include "merge/ui/new_merge_window.h"
#include "tests/merge/month_workbooks.h"

namespace {

using namespace hx::merge;
namespace fs = std::filesystem;

const std::string kGstin = "27ABCDE1234F1Z5";

struct Kind {
  const char* name;
  const MergeLayout& (*layout)();
  test::Layout fixture;
};

const Kind kKinds[] = {{"2a", gstr2aLayout, test::Layout::Gstr2a},
                       {"2b", gstr2bLayout, test::Layout::Gstr2b},
                       {"notes", noteLayout, test::Layout::Gstr2a}};

// Picks the month's workbook through the GSTIN box, the folder when the pick leaves it, and the
// year as typed whole.
void prepare(MergeWindow& w, hx::ui::ScriptPrompter& prompter, const fs::path& picked) {
  prompter.answerPath(picked.string());
  QTest::mouseDClick(w.gstno(), Qt::LeftButton);
  if (w.path()->text().isEmpty()) {
    prompter.answerPath(picked.parent_path().string());
    QTest::mouseClick(w.findChild<QPushButton*>("Command2"), Qt::LeftButton);
  }
  w.txtyear()->setFocus();
  QTest::keyClicks(w.txtyear(), "2024-2025");
  w.leaveYear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: merge_window_bench [2a|2b|notes] folder\n");
    return 2;
  }
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (std::strcmp(argv[1], k.name) == 0) kind = &k;
  if (!kind) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const fs::path folder = argv[2];
  const fs::path working = folder / "window_working";
  fs::remove_all(working);
  fs::create_directories(working);
  {
    hx::ui::ScriptPrompter prompter;
    hx::ui::RecordingOpener opener;
    hx::shell::Services services(working, prompter, opener, {1366, 768},
                                 [] { return std::optional<std::string>("abc123"); });
    services.tables().ensureYear();
    services.tables().appendYear(hx::dates::Date{2024, 4, 1}, hx::dates::Date{2025, 3, 31});
    services.tables().recomputeSessions();
    const auto keys = monthKeys(hx::dates::Date{2024, 4, 1});

    MergeWindow* w = newMergeWindow(kind->layout(), nullptr, services);
    w->resize(1366, 768);
    w->show();
    prepare(*w, prompter, folder / test::monthFileName(kind->fixture, kGstin, keys[0]));
    if (w->windowTitle() != "Halvorix 2024-2025") {
      std::fprintf(stderr, "the year was not taken\n");
      return 1;
    }
    prompter.clear();
    timespec c0, c1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
    const auto start = std::chrono::steady_clock::now();
    w->proceed();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
    std::fprintf(stderr, "cpu %.0f ms\n",
                 (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("%s window: proceed %lld ms, %zu messages, %zu workbooks opened\n", kind->name,
                static_cast<long long>(ms), prompter.messages().size(), opener.paths().size());
    delete w;
  }
  fs::remove_all(working);
  return 0;
}
