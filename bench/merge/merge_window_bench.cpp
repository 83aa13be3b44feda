// Times a monthly merge run through its window (not a test): the window made offscreen at
// 1366x768, a month's workbook picked and the year chosen as a person would, then Proceed, every
// message answered by the test prompter; the note merge's rows are then exported (untimed). Run it
// on a folder merge_bench has kept, to set the window's figure beside the bench's:
//   merge_window_bench [2a|2b|notes] folder
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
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
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto start = std::chrono::steady_clock::now();
    w->proceed();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    const double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    std::printf(
        "%s window: proceed %lld ms (window thread's CPU %.0f ms), %zu messages, %zu "
        "workbooks opened\n",
        kind->name, static_cast<long long>(ms), cpuMs, prompter.messages().size(),
        opener.paths().size());
    if (kind->layout().run == RunKind::NoteMonths) {  // "Export Excel": the CRDR workbook
      prompter.answerPath((folder / "CRDR_export.xlsx").string());
      QTest::mouseClick(w->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    }
    delete w;
  }
  fs::remove_all(working);
  return 0;
}
