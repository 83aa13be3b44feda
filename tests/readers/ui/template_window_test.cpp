// The template programs reached as a person reaches them: the Download Template bars of the main
// window, the older main window's template buttons and pad, the older template dialog, and the
// main window's two blank layouts.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "readers/ui/template_dialog.h"
#include "readers/ui/template_setup.h"
#include "shell/messages.h"
#include "shell/services.h"
#include "shell/ui/main_window.h"
#include "shell/ui/older_main_window.h"
#include "tests/support/package_reader.h"
#include "tests/support/temp_folder.h"

using namespace hx;
using namespace hx::ui;
using namespace hx::readers;

namespace {

constexpr const char* kInitial = "xyz789";
const QString kSuccess = "File Export Successful.............|64|QOR|2000";

// Counts how often a widget is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++shows;
    return false;
  }
};

QStringList messages(const ScriptPrompter& p) {
  QStringList out;
  for (const Shown& s : p.messages())
    out << QString::fromStdString(s.text + "|" + std::to_string(s.code) + "|" + s.title + "|" +
                                  std::to_string(s.timeoutMs));
  return out;
}

// The worksheet and styles of a saved workbook: what two saves of one layout share.
std::string content(const std::filesystem::path& path) {
  test::PackageReader pkg(path.string());
  std::ostringstream out;
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/styles.xml"}) pkg.part(part).save(out);
  return out.str();
}

}  // namespace

class TemplateWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempFolder> folder_;
  std::unique_ptr<ScriptPrompter> prompter_;
  std::unique_ptr<RecordingOpener> opener_;
  std::unique_ptr<shell::Services> services_;

  shell::Services& services() {
    services_ = std::make_unique<shell::Services>(
        folder_->path(), *prompter_, *opener_, shell::ScreenSize{1280, 800},
        [] { return std::optional<std::string>(kInitial); });
    setupTemplates(services_->registry(), services_->blankLayouts(), services_->prompter(),
                   services_->waitLabel());
    return *services_;
  }
  void logIn(shell::ShellWindow& w) {
    w.passwordBox()->setText(kInitial);
    QTest::mouseClick(w.logInButton(), Qt::LeftButton);
  }
  std::string path(const std::string& name) const { return (*folder_ / name).string(); }

 private slots:
  void init() {
    folder_ = std::make_unique<test::TempFolder>();
    prompter_ = std::make_unique<ScriptPrompter>();
    opener_ = std::make_unique<RecordingOpener>();
  }
  void cleanup() {
    services_.reset();
    folder_.reset();
  }

  // Bars 1, 3, 5 and 7 of Download Template each write their workbook, with the main window's
  // wait label up while they do, and report it.
  void forthBarsWriteTheTemplates() {
    shell::MainWindow w(services());
    w.show();
    logIn(w);
    ShowCounter label(w.label5());
    const std::vector<std::pair<int, std::string>> bars{
        {1, "Tallyformat"}, {3, "OwnRecord"}, {5, "GovtPortal"}, {7, "TallyPrimeFormat"}};
    for (const auto& [bar, name] : bars) {
      prompter_->answerPath(path(name + ".xls"));
      w.bar(3, bar)->trigger();
      QVERIFY2(std::filesystem::exists(path(name + ".xlsx")), name.c_str());
      QCOMPARE(prompter_->shown().at(prompter_->shown().size() - 2).defaultName, name);
    }
    QCOMPARE(label.shows, 4);
    QVERIFY(w.label5()->isHidden());
    QCOMPARE(messages(*prompter_), QStringList(4, kSuccess));
    QVERIFY(prompter_->finished());
  }

  // The older main window's template buttons write what the menu's programs write, with that
  // window's own wait label; its Download Template pad opens the older dialog.
  void olderMainWindowTemplatesAndPad() {
    shell::OlderMainWindow w(services());
    w.show();
    logIn(w);
    ShowCounter label(w.label5());
    QTest::mouseClick(w.button(1, 2), Qt::LeftButton);  // shows the template group
    const std::vector<std::pair<int, std::string>> buttons{
        {0, "Tallyformat"}, {1, "OwnRecord"}, {2, "GovtPortal"}};
    ui::WaitLabel quiet;
    for (const auto& [index, name] : buttons) {
      prompter_->answerPath(path("older " + name + ".xls"));
      QTest::mouseClick(w.button(3, index), Qt::LeftButton);
      const auto& layout = index == 0 ? t_format : index == 1 ? o_format : g_format;
      prompter_->answerPath(path(name));
      QCOMPARE(layout(*prompter_, quiet).status, TemplateStatus::Saved);
      QCOMPARE(content(path("older " + name + ".xlsx")), content(path(name + ".xlsx")));
    }
    QCOMPARE(label.shows, 3);
    QVERIFY(w.label5()->isHidden());
    QCOMPARE(messages(*prompter_), QStringList(6, kSuccess));

    QString opened;
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->objectName();
        modal->close();
      }
    });
    w.templatePad()->trigger();
    QCOMPARE(opened, QString("template"));
  }

  // The main window's blank layouts are the older dialog's: the portal one reports, the books one
  // says nothing, a failure is reported with its cause; the wait label goes either way.
  void mainWindowBlankLayouts() {
    shell::MainWindow w(services());
    prompter_->cancel();
    w.gstr2();  // cancelled: nothing written, no message
    QVERIFY(prompter_->messages().empty());
    QVERIFY(w.label5()->isHidden());
    prompter_->answerPath(path("portal"));
    w.gstr2();
    QCOMPARE(messages(*prompter_), QStringList{kSuccess});
    prompter_->answerPath(path("own"));
    w.excel();
    QCOMPARE(prompter_->messages().size(), 1u);
    const auto saves = prompter_->shown();
    QVERIFY(std::all_of(saves.begin(), saves.end(), [](const Shown& s) {
      return s.kind != Shown::Kind::SaveFile || (s.prompt.empty() && s.defaultName.empty());
    }));
    for (const auto& [name, which] :
         {std::pair{"portal", OlderTemplate::Portal}, std::pair{"own", OlderTemplate::OwnRecord}}) {
      const std::string older = writeOlderTemplate(which, path(std::string("older ") + name));
      QCOMPARE(content(path(std::string(name) + ".xlsx")), content(older));
    }
    prompter_->answerPath((*folder_ / "no" / "such" / "x").string());
    w.excel();
    QVERIFY(messages(*prompter_).last().startsWith(shell::msg::kExportFailed));
    QVERIFY(w.label5()->isHidden());
    shell::OlderMainWindow older(*services_);
    prompter_->answerPath(path("older main"));
    older.gstr2();
    QVERIFY(std::filesystem::exists(path("older main.xlsx")));
  }

  void olderDialogLooksAsLaidOut() {
    TemplateDialog d(*prompter_);
    QCOMPARE(d.size(), QSize(650, 300));
    QVERIFY(d.isModal());
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(d.button(OlderTemplate::TallyErp9)->text(),
             QString("GSTR-2\nExcel Format of Tallyerp9"));
    QCOMPARE(d.button(OlderTemplate::OwnRecord)->text(), QString("Own Excel format Books Records"));
    QCOMPARE(d.button(OlderTemplate::Portal)->text(),
             QString("GSTR-2A\nExcel Format for Govt. Portal"));
    QCOMPARE(d.exitLabel()->text(), QString("Press ESC for Exit"));
    QVERIFY(d.waitLabel()->isHidden());
  }

  // A click on "Press ESC for Exit" closes the dialog, and so does Esc.
  void olderDialogCloses() {
    for (bool byKey : {false, true}) {
      TemplateDialog d(*prompter_);
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      if (byKey)
        QTest::keyClick(d.button(OlderTemplate::OwnRecord), Qt::Key_Escape);
      else
        QTest::mouseClick(d.exitLabel(), Qt::LeftButton);
      QVERIFY(d.isHidden());
      QCOMPARE(d.result(), int(QDialog::Rejected));
    }
  }

  // Each button asks for a name (no prompt, name or type), shows the dialog's own wait label
  // while it writes, and says nothing when done; a cancelled dialog writes nothing.
  void olderDialogButtonsWrite() {
    TemplateDialog d(*prompter_);
    d.show();
    ShowCounter label(d.waitLabel());
    for (const auto which :
         {OlderTemplate::TallyErp9, OlderTemplate::OwnRecord, OlderTemplate::Portal}) {
      const std::string name = "older" + std::to_string(static_cast<int>(which));
      prompter_->answerPath(path(name));
      QTest::mouseClick(d.button(which), Qt::LeftButton);
      QVERIFY(std::filesystem::exists(path(name + ".xlsx")));
      const Shown& dialog = prompter_->shown().back();
      QCOMPARE(dialog.kind, Shown::Kind::SaveFile);
      QVERIFY(dialog.prompt.empty() && dialog.defaultName.empty() && dialog.extension.empty());
    }
    QCOMPARE(label.shows, 3);
    QVERIFY(d.waitLabel()->isHidden());
    prompter_->cancel();
    QTest::mouseClick(d.button(OlderTemplate::Portal), Qt::LeftButton);
    QCOMPARE(label.shows, 3);
    QVERIFY(prompter_->messages().empty());
    QVERIFY(d.isVisible());
  }
};

QTEST_MAIN(TemplateWindowTest)
#include "template_window_test.moc"
