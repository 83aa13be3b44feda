// The merge windows driven as a person would: pick a month's workbook, choose the year,
// Proceed; the combined workbook is opened and the summary names the months that went wrong.
#include "merge/ui/merge_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/dbf/dbf_table.h"
#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "merge/month_keys.h"
#include "merge/note_merge.h"
#include "merge/ui/merge_setup.h"
#include "merge/ui/new_merge_window.h"
#include "merge/ui/note_merge_window.h"
#include "merge/ui/section_merge_window.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"

namespace hx::merge {
namespace {

using ui::RecordingOpener;
using ui::ScriptPrompter;
using ui::Shown;

const std::string kGstin = "27ABCDE1234F1Z5";

// The test prompter; with `real` set each message box also comes up for a moment, taking the
// focus from the window and handing it back as it closes, as the person's boxes do.
class BoxesTakeTheFocus : public ScriptPrompter {
 public:
  bool real = false;
  std::function<void(const std::string&)> onMessage;  // runs as each message comes up

  int message(const std::string& text, int code, const std::string& title, int timeoutMs,
              const std::string& detail) override {
    if (onMessage) onMessage(text);
    if (real) showForAMoment(text);
    return ScriptPrompter::message(text, code, title, timeoutMs, detail);
  }

 private:
  static void showForAMoment(const std::string& text) {
    QWidget* asking = QApplication::activeWindow();
    {
      QMessageBox box(QMessageBox::NoIcon, {}, QString::fromStdString(text), QMessageBox::Ok,
                      asking);
      box.show();
      box.activateWindow();
      if (!QTest::qWaitForWindowActive(&box)) qWarning("the box did not take the focus");
    }
    if (!asking) return;
    asking->activateWindow();
    if (!QTest::qWaitForWindowActive(asking)) qWarning("the window did not get the focus back");
  }
};

// Where a person's keys land: in the open search list while it is up, else in the focus widget.
QWidget* keyboard() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::focusWidget();
}

// Types as a person does: one key at a time, the window handling what each key set off before
// the next one comes.
void type(const QString& keys) {
  for (const QChar c : keys) {
    QTest::keyClicks(keyboard(), QString(c));
    QCoreApplication::processEvents();
  }
}

void press(Qt::Key key) {
  QTest::keyClick(keyboard(), key);
  QCoreApplication::processEvents();
}

bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

QStringList entries(const SearchList& list) {
  QStringList out;
  for (int r = 0; r < list.model()->rowCount(); ++r)
    out << list.model()->index(r, 0).data().toString();
  return out;
}

struct Desk {
  test::TempFolder working;
  test::TempFolder monthly;
  BoxesTakeTheFocus prompter;
  RecordingOpener opener;
  shell::Services services{working.path(), prompter, opener, {1366, 768}, [] {
                             return std::optional<std::string>("abc123");
                           }};
  std::vector<std::string> keys = monthKeys(dates::Date{2024, 4, 1});

  Desk() {
    services.tables().ensureYear();
    services.tables().appendYear(dates::Date{2024, 4, 1}, dates::Date{2025, 3, 31});
    services.tables().recomputeSessions();
  }
  std::string writeYear(test::Layout layout, int missing = 0, int shortMonth = 0) {
    for (int i = 1; i <= 12; ++i) {
      if (i == missing) continue;
      const std::string& key = keys[static_cast<std::size_t>(i - 1)];
      test::writeMonth(layout, monthly / test::monthFileName(layout, kGstin, key), kGstin, key,
                       test::sampleMonth(layout, std::stoi(key.substr(0, 2)), 1),
                       i == shortMonth ? 5 : 0);
    }
    return (monthly / test::monthFileName(layout, kGstin, keys[1])).string();
  }
  int count(const std::string& text) const {
    int n = 0;
    for (const Shown& s : prompter.messages()) n += s.text == text;
    return n;
  }
};

// Picks `file` through the GSTIN box and types the first digits of the year.
void prepare(MergeWindow& w, ScriptPrompter& prompter, const std::string& file) {
  prompter.answerPath(file);
  QTest::mouseDClick(w.gstno(), Qt::LeftButton);
  w.txtyear()->setFocus();
  QTest::keyClicks(w.txtyear(), "2024");
  w.leaveYear();
}

class MergeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensEmptyWithTheInitialCaptions() {
    Desk d;
    SectionMergeWindow w(gstr2aLayout(), nullptr, d.services);
    QCOMPARE(w.windowTitle(), QString("GSTR2A Merge Excel"));
    QCOMPARE(w.monthButton(0)->text(), QString("01"));
    QCOMPARE(w.monthButton(13)->text(), QString("Delete Data"));
    QCOMPARE(w.grid()->gridModel().columnCount(), 21);
    QVERIFY(!w.label5()->isVisible());
    // The captions stand on the layout's blue itself, not on a shade of it.
    w.resize(1366, 768);
    const QImage header = w.grid()->horizontalHeader()->grab().toImage();
    QCOMPARE(header.pixelColor(header.width() / 3, 3), QColor(0, 128, 192));
  }

  // A year whose months go wrong each their own way: every read failure says its cause apart
  // from its text, and the summary names each month.
  void aYearRunWritesTheCombinedWorkbookAndSumsUp() {
    Desk d;
    test::writeTroubledYear(d.monthly.path(), kGstin);
    const std::string picked = (d.monthly / (kGstin + "_052024_R2A.xlsx")).string();
    QPointer<MergeWindow> w = newMergeWindow(gstr2aLayout(), nullptr, d.services);
    w->show();
    prepare(*w, d.prompter, picked);
    QCOMPARE(w->gstno()->text(), QString::fromStdString(kGstin));
    QCOMPARE(w->path()->text(), QString::fromStdString(d.monthly.path().string()));
    QCOMPARE(w->txtyear()->text(), QString("2024-2025"));
    QCOMPARE(w->windowTitle(), QString("Halvorix 2024-2025"));
    QCOMPARE(w->monthButton(0)->text(), QString("042024"));
    QCOMPARE(w->monthButton(11)->text(), QString("032025"));

    w->proceed();
    const std::string saved = (d.monthly / "27ABCDE1234F1Z5_2024-2025_COMBINE.xlsx").string();
    QCOMPARE(d.opener.paths(), std::vector<std::string>{saved});
    QCOMPARE(d.count("Files Upload Complete\nNow Press 'COMBINE' Button\nFor all file in one file"),
             11);
    std::vector<std::string> causes;
    for (const Shown& s : d.prompter.messages())
      if (s.text == "Please Check Excel File Is Not Validated Formatted.")
        causes.push_back(s.detail);
    QCOMPARE(causes.size(), std::size_t{8});
    QCOMPARE(causes.front(), std::string("No sheet is named \"B2BA\": sheet 3 is \"CDNR\"."));
    QCOMPARE(causes.back(),
             std::string("No sheet is named \"IMPG SEZ\": the workbook has no sheet 12."));
    // Those boxes close by themselves: the last cause stays readable under the buttons.
    QVERIFY(w);
    QCOMPARE(w->notice()->text().toStdString(), causes.back());
    const Shown summary = d.prompter.messages().back();
    QCOMPARE(summary.title, std::string("Merge Summary"));
    for (const char* line :
         {"Workbooks not found for months (names looked for):\n"
          "  102024 (27ABCDE1234F1Z5_102024_R2A.XLSX)\n",
          "Months present twice in other letter case:\n  062024 (read "
          "27ABCDE1234F1Z5_062024_R2A.xlsx, left 27ABCDE1234F1Z5_062024_r2a.xlsx)\n",
          "Sheets that could not be read:\n  072024 (B2BA: sheet 3 is \"CDNR\")\n  122024 (ISD,",
          "Workbooks holding headings only, no row:\n  052024\n",
          "Rows left out, their GSTIN (IMPG: reference date) not being one:\n  082024 (B2B 7)\n",
          "Rows left out for a blank GSTIN (IMPG: reference date):\n  042024 (B2B 1, IMPG 1)\n"})
      QVERIFY2(summary.text.find(line) != std::string::npos, line);
    QVERIFY(summary.text.find(saved) != std::string::npos);
    const auto b2b = test::readSheet(saved, 2);
    QCOMPARE(test::textAt(b2b, 7, 2), std::string("INV/2024-25/04001"));
    QTRY_VERIFY(w.isNull());  // the run ends by closing the window
  }

  void aSaveThatFailsSaysWhyAndLeavesNoWorkbook() {
    Desk d;
    const std::string picked = d.writeYear(test::Layout::Gstr2a);
    const auto saved = d.monthly / "27ABCDE1234F1Z5_2024-2025_COMBINE.xlsx";
    std::filesystem::create_directory(saved);  // in the way of the workbook
    QPointer<MergeWindow> w = newMergeWindow(gstr2aLayout(), nullptr, d.services);
    prepare(*w, d.prompter, picked);
    w->proceed();
    QVERIFY(d.opener.paths().empty());
    const auto shown = d.prompter.messages();
    const Shown& failure = shown[shown.size() - 2];
    QCOMPARE(failure.title, std::string("Error Excel"));
    QCOMPARE(failure.code, 16);
    QCOMPARE(failure.text,
             std::string(
                 "Excel File is already open same name\nPlease close the Excel File\nTry Again "));
    QVERIFY(!failure.detail.empty());  // the cause, apart from the text
    QVERIFY(shown.back().text.find("The combined workbook could not be saved.") !=
            std::string::npos);
    QVERIFY(std::filesystem::is_directory(saved));
    QTRY_VERIFY(w.isNull());
  }

  // A working table that goes away mid-run (its file damaged, say) stops the run with a message;
  // the window stays open and usable, and no workbook is written.
  void aRunThatFailsPartWaySaysWhyAndFreesTheWindow() {
    Desk d;
    const std::string picked = d.writeYear(test::Layout::Gstr2a);
    QPointer<MergeWindow> w = newMergeWindow(gstr2aLayout(), nullptr, d.services);
    w->show();
    prepare(*w, d.prompter, picked);
    const std::string second = gstr2aLayout().sections.at(1).table;
    d.prompter.onMessage = [&](const std::string& text) {
      if (text.rfind("Files Upload Complete", 0) == 0 && w->workingSet().tableExists(second))
        w->workingSet().dropTable(second);
    };
    w->proceed();
    const Shown failure = d.prompter.messages().back();
    QCOMPARE(failure.text,
             std::string("The merge stopped before its end: nothing more was written."));
    QCOMPARE(failure.code, 16);
    QVERIFY(!failure.detail.empty());
    QVERIFY(d.opener.paths().empty());
    QVERIFY(!std::filesystem::exists(d.monthly / "27ABCDE1234F1Z5_2024-2025_COMBINE.xlsx"));
    QVERIFY(w);
    QVERIFY(!w->running());
    QVERIFY(w->monthButton(0)->isEnabled());
    QVERIFY(!w->label5()->isVisible());
    w->close();
    QTRY_VERIFY(w.isNull());
  }

  void leavingTheYearBoxWithoutAGstinSaysSo() {
    Desk d;
    SectionMergeWindow w(gstr2aLayout(), nullptr, d.services);
    w.txtyear()->setText("2024-2025");
    w.leaveYear();
    QCOMPARE(d.prompter.messages().back().text, std::string("Please Select GSTNO Properly "));
    QCOMPARE(w.monthButton(0)->text(), QString("01"));  // the captions stay
  }

  void proceedRefusesABadGstinOrNoYearBeforeAnyFileIsTouched() {
    for (const MergeLayout* layout : {&gstr2aLayout(), &noteLayout()}) {
      Desk d;
      d.writeYear(test::Layout::Gstr2a);
      std::unique_ptr<MergeWindow> w(newMergeWindow(*layout, nullptr, d.services));
      struct Case {
        const char* gstin;
        const char* text;
      } cases[] = {{"../x", "Please Select GSTNO Properly "},
                   {"", "Please Select GSTNO Properly "},
                   {"27ABCDE1234F1Z5", "Please Select Financial Year Properly "},
                   {" 27ABCDE1234F1Z5 ", "Please Select Financial Year Properly "}};
      for (const Case& c : cases) {
        d.prompter.clear();
        w->gstno()->setText(c.gstin);
        w->path()->setText(QString::fromStdString(d.monthly.path().string()));
        w->proceed();
        QCOMPARE(d.prompter.messages().size(), std::size_t{1});
        QCOMPARE(d.prompter.messages().front().text, std::string(c.text));
      }
      QVERIFY(d.opener.paths().empty());
      QVERIFY(!std::filesystem::exists(d.working / "COMBINE.XLSX"));
      QVERIFY(!std::filesystem::exists(d.working / "CRDR.dbf"));
      QCOMPARE(w->workingSet().tableExists("b2b"), false);
      QCOMPARE(w->workingSet().tableExists("portal2"), false);
    }
  }

  void deleteDataRemovesTheMonthTablesOfTheGstinOnly() {
    Desk d;
    for (const char* name : {"27ABCDE1234F1Z5_01.dbf", "27ABCDE1234F1Z5_Combine.dbf",
                             "27ABCDE1234F1Z5_b2b.dbf", "../x_01.dbf"})
      std::ofstream(d.working / std::filesystem::path(name).filename()) << "x";
    SectionMergeWindow w(gstr2aLayout(), nullptr, d.services);
    w.gstno()->setText("../x");
    w.deldbf();
    QCOMPARE(d.prompter.messages().back().text, std::string("Please Select GSTNO Properly "));
    QVERIFY(std::filesystem::exists(d.working / "x_01.dbf"));

    d.prompter.clear();
    w.gstno()->setText(QString::fromStdString(kGstin));
    w.deldbf();
    const auto shown = d.prompter.messages();
    QCOMPARE(shown.size(), std::size_t{13});
    QCOMPARE(shown.front().text, std::string("File Deleted :  27ABCDE1234F1Z5_01"));
    QCOMPARE(shown.front().timeoutMs, 200);
    QCOMPARE(shown[1].text, std::string("File : 27ABCDE1234F1Z5_02 not found"));
    QCOMPARE(shown.back().text, std::string("File Deleted :  27ABCDE1234F1Z5_Combine"));
    QVERIFY(!std::filesystem::exists(d.working / "27ABCDE1234F1Z5_01.dbf"));
    QVERIFY(std::filesystem::exists(d.working / "27ABCDE1234F1Z5_b2b.dbf"));
  }

  void escAsksAndTheYearBoxCompletesUntilBackspace() {
    Desk d;
    QPointer<MergeWindow> w = newMergeWindow(gstr2aLayout(), nullptr, d.services);
    QVERIFY(showActive(*w));
    QTest::mouseClick(w->txtyear(), Qt::LeftButton);
    type("201");  // the first key right after the click; three years begin so
    QCOMPARE(w->txtyear()->text(), QString("2017-2018"));
    QCOMPARE(w->txtyear()->selectedText(), QString("7-2018"));
    press(Qt::Key_Backspace);
    QCOMPARE(w->txtyear()->text(), QString("201"));
    type("9");
    QCOMPARE(w->txtyear()->text(), QString("2019-2020"));
    press(Qt::Key_Return);  // the year is chosen
    QCOMPARE(w->windowTitle(), QString("Halvorix 2019-2020"));

    d.prompter.answerMessage(ui::mb::kAnswerNo);
    QTest::keyClick(w->gstno(), Qt::Key_Escape);
    QCOMPARE(d.prompter.messages().back().text, std::string("Sure to Exit"));
    QCOMPARE(d.prompter.messages().back().code, 36);
    QVERIFY(!w.isNull() && w->isVisible());
    d.prompter.answerMessage(ui::mb::kAnswerYes);
    QTest::keyClick(w->txtyear(), Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
  }

  void theShellOpensEveryMergeWindowButTheLaterLayout() {
    Desk d;
    setupMergeWindows(d.services);
    QVERIFY(d.services.registry().has("multicsv1"));
    QVERIFY(d.services.registry().has("multigstr2b"));
    QVERIFY(d.services.registry().has("multi2_crdr"));
    QVERIFY(!d.services.registry().has("multiocta"));
    QVERIFY(d.services.registry().open("multigstr2b", nullptr));
    MergeWindow* opened = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<MergeWindow*>(top); m && m->objectName() == "multigstr2b")
        opened = m;
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), QString("GSTR2B Merge Excel"));
    opened->close();
  }

  void aMonthButtonWithoutItsTableSaysSo() {
    Desk d;
    SectionMergeWindow w(gstr2aLayout(), nullptr, d.services);
    w.gstno()->setText(QString::fromStdString(kGstin));
    QTest::mouseClick(w.monthButton(2), Qt::LeftButton);
    const Shown s = d.prompter.messages().back();
    QCOMPARE(s.text, std::string("Excel File not found on destimnation 03"));
    QCOMPARE(s.code, 31);
    QCOMPARE(s.timeoutMs, 1000);
  }

  // The credit/debit-note merge as a person uses it: a missing month is said before any read, an
  // earlier run's Month table standing in for it is named, the join fills the grid, Export Excel
  // writes the workbook, the GSTR-2A window shows a stored month and Delete Data removes exactly
  // this GSTIN's Month tables.
  void theNoteMergeStoresJoinsExportsAndDeletes() {
    Desk d;
    for (int i = 0; i < 12; ++i) {
      if (i == 3) continue;  // July's workbook is missing
      const std::string& key = d.keys[static_cast<std::size_t>(i)];
      std::vector<test::Row> lines = test::noteLines(std::stoi(key.substr(0, 2)));
      if (i == 0) {  // a user's own total line without GSTIN
        lines.push_back(lines.front());
        lines.back()[0] = test::E;
      }
      test::writeMonth(test::Layout::Gstr2a,
                       d.monthly / test::monthFileName(test::Layout::Gstr2a, kGstin, key), kGstin,
                       key, {{4, lines}});
    }
    // May present twice: the workbook in other letter case holds headings only.
    test::writeMonth(test::Layout::Gstr2a, d.monthly / (kGstin + "_052024_r2a.xlsx"), kGstin,
                     "052024", {});
    {  // July's Month table of an earlier run, and another taxpayer's April
      auto old = dbf::DbfTable::create(d.working / (kGstin + "_072024.dbf"), monthTableFields());
      old.append({{"GSTIN", std::string("27AAACR1099K1Z9")}, {"BILL1", std::string("OLD-JULY")}});
      dbf::DbfTable::create(d.working / "27ZZZZZ9999Z1Z9_042024.dbf", monthTableFields());
    }
    QPointer<MergeWindow> w = newMergeWindow(noteLayout(), nullptr, d.services);
    w->show();
    QCOMPARE(w->windowTitle(), QString("GSTR2B Merge Excel (CRDR)"));
    QCOMPARE(w->grid()->gridModel().columnCount(), 18);
    for (int i = 0; i < 13; ++i) QVERIFY(!w->monthButton(i)->isEnabled());
    QVERIFY(w->monthButton(13)->isEnabled());

    d.prompter.answerPath(
        (d.monthly / test::monthFileName(test::Layout::Gstr2a, kGstin, "052024")).string());
    QTest::mouseDClick(w->gstno(), Qt::LeftButton);
    QCOMPARE(w->gstno()->text(), QString::fromStdString(kGstin));
    QVERIFY(w->path()->text().isEmpty());  // the GSTIN pick leaves the folder alone
    d.prompter.answerPath(d.monthly.path().string());
    QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCOMPARE(w->path()->text(), QString::fromStdString(d.monthly.path().string()));
    QVERIFY(showActive(*w));
    QTest::mouseClick(w->txtyear(), Qt::LeftButton);
    type("24-20");  // found anywhere in the session
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(w->windowTitle(), QString("Halvorix 2024-2025"));
    w->leaveYear();
    QCOMPARE(w->monthButton(3)->text(), QString("072024"));

    d.prompter.clear();
    w->proceed();
    QVERIFY(!w.isNull());  // the window stays for Export Excel
    const auto shown = d.prompter.messages();
    QCOMPARE(shown.front().text, std::string("Record Upload in File Successfully....042024"));
    QCOMPARE(shown.front().timeoutMs, 500);
    QCOMPARE(shown[1].text, std::string("Note lines left out for month 042024: 1 without GSTIN, 0 "
                                        "whose GSTIN is none."));
    QCOMPARE(d.count("File : 27ABCDE1234F1Z5_072024_R2A.XLSX not found"), 1);
    QCOMPARE(d.count("The Month table of an earlier run is kept for 27ABCDE1234F1Z5_072024: "
                     "this month's workbook was not read."),
             1);
    QCOMPARE(d.count("Please Check Excel File Is Not Validated Formatted."), 0);
    QCOMPARE(d.count("This month's workbook is present twice in other letter case: read "
                     "27ABCDE1234F1Z5_052024_R2A.xlsx, left 27ABCDE1234F1Z5_052024_r2a.xlsx"),
             1);
    QCOMPARE(d.count("File Saved :  27ABCDE1234F1Z5_072024"), 1);
    QCOMPARE(shown.back().text,
             std::string("Files Upload Complete\nNow Press 'Export Excel' Button\n"
                         "For all Generate Excel File"));
    const ui::WorkingTableModel& grid = w->grid()->gridModel();
    QCOMPARE(grid.rowCount(), 56);
    QVERIFY(grid.data(grid.index(0, 1), Qt::FontRole).value<QFont>().bold());
    for (int c : {0, 4, 5})  // Sr.No., NOTE TYPE and NOTE DATE centred
      QCOMPARE(grid.data(grid.index(0, c), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(grid.data(grid.index(0, 6), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(std::filesystem::exists(d.working / "CRDR.dbf"));

    const std::string saved = (d.monthly / "notes.xlsx").string();
    d.prompter.answerPath(saved);
    QTest::mouseClick(w->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    QCOMPARE(d.prompter.shown().back().defaultName, std::string("27ABCDE1234F1Z5_2024-2025_CRDR"));
    QCOMPARE(d.opener.paths(), std::vector<std::string>{saved});
    QCOMPARE(test::textAt(test::readSheet(saved, 1), 5, 10), std::string("Tax Amount"));

    SectionMergeWindow view(gstr2aLayout(), nullptr,
                            d.services);  // shows what the note merge stored
    view.gstno()->setText(QString::fromStdString(kGstin));
    view.showdata("052024");
    QCOMPARE(view.grid()->gridModel().rowCount(), 5);

    d.prompter.clear();
    QTest::mouseClick(w->monthButton(13), Qt::LeftButton);
    QCOMPARE(d.count("File Deleted :  27ABCDE1234F1Z5_042024"), 1);
    QCOMPARE(d.prompter.messages().size(), std::size_t{12});
    for (const std::string& key : d.keys)
      QVERIFY(!std::filesystem::exists(d.working / (kGstin + "_" + key + ".dbf")));
    QVERIFY(std::filesystem::exists(d.working / "27ZZZZZ9999Z1Z9_042024.dbf"));
    QVERIFY(std::filesystem::exists(d.working / "CRDR.dbf"));
    QCOMPARE(w->grid()->gridModel().rowCount(), 0);
    QTest::mouseClick(w->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    QCOMPARE(d.prompter.messages().back().text, std::string("There is no data to export."));
    w->close();
  }

  void theNoteYearSearchSaysWhenNothingMatches() {
    Desk d;
    NoteMergeWindow w(noteLayout(), nullptr, d.services);
    w.show();
    w.txtyear()->setFocus();
    QTest::keyClicks(w.txtyear(), "1999");
    QCOMPARE(w.txtyear()->text(), QString("1999"));  // no completion here
    QTest::keyClick(w.txtyear(), Qt::Key_Return);
    const Shown s = d.prompter.messages().back();
    QCOMPARE(s.text, std::string("Item is not Match, Please try another Item....."));
    QCOMPARE(s.title, std::string("Search"));
    QCOMPARE(w.windowTitle(), QString("GSTR2B Merge Excel (CRDR)"));
  }

  // A quarterly filer's four statements: the picked one's longer tail finds the other three,
  // and the summary names what was looked for in the eight months without a statement.
  void theGstr2bMergeFindsAQuarterlyFilersStatements() {
    Desk d;
    const auto name = [](const std::string& key) {
      return key + "_" + kGstin + "_GSTR2BQ_14072024.xlsx";
    };
    for (std::size_t i : {2u, 5u, 8u, 11u}) {
      const std::string& key = d.keys[i];
      test::writeMonth(test::Layout::Gstr2b, d.monthly / name(key), kGstin, key,
                       test::sampleMonth(test::Layout::Gstr2b, std::stoi(key.substr(0, 2)), 1));
    }
    QPointer<MergeWindow> w = newMergeWindow(gstr2bLayout(), nullptr, d.services);
    prepare(*w, d.prompter, (d.monthly / name("062024")).string());
    w->proceed();
    const std::string saved = (d.monthly / "27ABCDE1234F1Z5_2024-2025_GSTR2B.xlsx").string();
    QCOMPARE(d.opener.paths(), std::vector<std::string>{saved});
    const std::string summary = d.prompter.messages().back().text;
    QVERIFY(summary.find("(names looked for):\n  042024 (" + name("042024") + ")\n  052024 (" +
                         name("052024") + ")\n  072024 (") != std::string::npos);
    QVERIFY(summary.find("062024 (") == std::string::npos);
    const auto b2b = test::readSheet(saved, 4);
    QCOMPARE(b2b.rbegin()->first, 6 + 4 * 5);  // five invoice lines in each of four statements
    QTRY_VERIFY(w.isNull());
  }

  // The note merge's year box as a person uses it: the typed text stays while the list narrows,
  // the list coming up is no leaving of the box, Enter waits for an entry to be picked, and the
  // year is the one picked; typing the year whole takes it without the list.
  void theNoteYearBoxTakesTheYearThePersonPicks() {
    Desk d;
    d.prompter.real = true;
    QPointer<MergeWindow> w = newMergeWindow(noteLayout(), nullptr, d.services);
    SearchList* list = static_cast<NoteMergeWindow*>(w.data())->searchList();
    QVERIFY(showActive(*w));
    QTest::mouseClick(w->txtyear(), Qt::LeftButton);
    type("2019");  // the first key right after the click; two sessions hold the text
    QCOMPARE(w->txtyear()->text(), QString("2019"));
    QVERIFY(list->isVisible());
    QCOMPARE(entries(*list), (QStringList{"2018-2019", "2019-2020"}));
    QCOMPARE(list->title()->text(), QString(" Search ITEM "));
    QCOMPARE(list->footer()->text(), QString(" Choose Agent "));
    QVERIFY(d.prompter.messages().empty());  // no GSTIN message while typing

    press(Qt::Key_Return);  // nothing picked: the list waits
    QVERIFY(list->isVisible());
    QCOMPARE(w->txtyear()->text(), QString("2019"));
    QCOMPARE(w->windowTitle(), QString("GSTR2B Merge Excel (CRDR)"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);  // the second entry
    QCOMPARE(w->windowTitle(), QString("Halvorix 2019-2020"));
    QCOMPARE(w->txtyear()->text(), QString("2019-2020"));
    QVERIFY(!list->isVisible());
    // Enter left the box, and without a GSTIN that is said once.
    QCOMPARE(d.prompter.messages().size(), std::size_t{1});
    QCOMPARE(d.prompter.messages().front().text, std::string("Please Select GSTNO Properly "));

    w->gstno()->setText(QString::fromStdString(kGstin));
    QTest::mouseClick(w->txtyear(), Qt::LeftButton);  // selects the whole text
    type("2018-2019");
    press(Qt::Key_Return);
    QCOMPARE(w->windowTitle(), QString("Halvorix 2018-2019"));
    QCOMPARE(w->monthButton(0)->text(), QString("042018"));
    QCOMPARE(d.prompter.messages().size(), std::size_t{1});
    w->close();
  }

  // Esc in the year box and No leave every merge window as it was: no other message comes up
  // behind "Sure to Exit", and the text, the caption and the month keys stay.
  void escAndNoInTheYearBoxLeaveEveryWindowAsItWas() {
    for (const MergeLayout* layout :
         {&gstr2aLayout(), &gstr2bLayout(), &laterGstr2aLayout(), &noteLayout()}) {
      for (const std::string& gstin : {std::string(), kGstin}) {
        const QString name = QString::fromStdString(layout->window + " GSTIN '" + gstin + "'");
        Desk d;
        d.prompter.real = true;
        QPointer<MergeWindow> w = newMergeWindow(*layout, nullptr, d.services);
        QVERIFY2(showActive(*w), qPrintable(name));
        w->gstno()->setText(QString::fromStdString(gstin));
        QTest::mouseClick(w->txtyear(), Qt::LeftButton);
        type("2019");
        if (QApplication::activePopupWidget()) press(Qt::Key_Escape);  // Esc closes the list first
        const QString text = w->txtyear()->text();
        const QString caption = w->windowTitle();
        const std::vector<std::string> keys = w->captions();
        QVERIFY2(d.prompter.messages().empty(), qPrintable(name));

        d.prompter.answerMessage(ui::mb::kAnswerNo);
        press(Qt::Key_Escape);
        QCOMPARE(d.prompter.messages().size(), std::size_t{1});
        QCOMPARE(d.prompter.messages().front().text, std::string("Sure to Exit"));
        QVERIFY2(!w.isNull() && w->isVisible(), qPrintable(name));
        QCOMPARE(w->txtyear()->text(), text);
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY2(w->captions() == keys, qPrintable(name));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtyear()));
        w->close();
      }
    }
  }

  void theGstr2bAndLaterWindowsFindTheirMonthsFromThePickedName() {
    struct Case {
      const MergeLayout* layout;
      test::Layout fixture;
      const char* caption;
      const char* saved;
      int sheet;
    } cases[] = {
        {&gstr2bLayout(), test::Layout::Gstr2b, "GSTR2B Merge Excel",
         "27ABCDE1234F1Z5_2024-2025_GSTR2B.xlsx", 4},
        {&laterGstr2aLayout(), test::Layout::LaterGstr2a, "Halvorix",
         "27ABCDE1234F1Z5_2024-2025_COMBINE.xlsx", 2},
    };
    for (const Case& c : cases) {
      Desk d;
      const std::string picked = d.writeYear(c.fixture, 3);
      QPointer<MergeWindow> w = newMergeWindow(*c.layout, nullptr, d.services);
      QCOMPARE(w->windowTitle(), QString(c.caption));
      prepare(*w, d.prompter, picked);
      QCOMPARE(w->gstno()->text(), QString::fromStdString(kGstin));
      w->proceed();
      const std::string saved = (d.monthly / c.saved).string();
      QCOMPARE(d.opener.paths(), std::vector<std::string>{saved});
      QVERIFY(d.prompter.messages().back().text.find(
                  "(names looked for):\n  062024 (" +
                  test::monthFileName(c.fixture, kGstin, "062024") + ")\n") != std::string::npos);
      const auto b2b = test::readSheet(saved, c.sheet);
      QCOMPARE(test::textAt(b2b, 7, 0), std::string("27AAACR1001K1Z1"));
      QTRY_VERIFY(w.isNull());
    }
  }
};

}  // namespace
}  // namespace hx::merge

QTEST_MAIN(hx::merge::MergeWindowTest)
#include "merge_window_test.moc"
