#include "common/ui/qt/qt_prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// Runs `act` on the dialog of type W once it is the active modal window.
template <class W>
void whenShown(std::function<void(W*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start(10);
}

// Types `path` into the dialog's file-name box as a person would. QFileDialog::selectFile leaves
// that box alone once it has the focus, and when the focus arrives is up to the window system, so
// a test that selected the file raced the dialog's own activation.
void typeFileName(QFileDialog* dialog, const QString& path) {
  if (auto* box = dialog->findChild<QLineEdit*>("fileNameEdit")) box->setText(path);
}

}  // namespace

class QtPrompterTest : public QObject {
  Q_OBJECT

 private slots:
  void timedMessageClosesItself_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << 64 << hx::ui::mb::kAnswerOk;
    QTest::newRow("yes/no answers the first button") << 4 + 32 << hx::ui::mb::kAnswerYes;
  }
  void timedMessageClosesItself() {
    QFETCH(int, code);
    QFETCH(int, answer);
    // Should the time-out fail, close the box anyway so the timing check reports it.
    QTimer::singleShot(5000, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    hx::ui::QtPrompter prompter;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(prompter.message("Success", code, "Done", 300), answer);
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
  }

  void messageShowsCodeAsButtonsAndIcon_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<bool>("yesNo");
    QTest::newRow("stop") << 16 << QMessageBox::Critical << false;
    QTest::newRow("question yes/no") << 36 << QMessageBox::Question << true;
    QTest::newRow("exclamation") << 48 << QMessageBox::Warning << false;
    QTest::newRow("information yes/no") << 68 << QMessageBox::Information << true;
    QTest::newRow("plain") << 0 << QMessageBox::NoIcon << false;
  }
  void messageShowsCodeAsButtonsAndIcon() {
    QFETCH(int, code);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(bool, yesNo);
    QMessageBox::Icon shownIcon{};
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton{};
    whenShown<QMessageBox>([&](QMessageBox* box) {
      shownIcon = box->icon();
      title = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      defaultButton = box->standardButton(box->defaultButton());
      box->button(yesNo ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    hx::ui::QtPrompter prompter;
    const int answer = prompter.message("Please Select Excel File", code, "Error Window");
    QCOMPARE(answer, yesNo ? hx::ui::mb::kAnswerNo : hx::ui::mb::kAnswerOk);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(title, QString("Error Window"));
    QCOMPARE(text, QString("Please Select Excel File"));
    QCOMPARE(buttons, yesNo ? QMessageBox::Yes | QMessageBox::No
                            : QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(defaultButton, yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  }

  void showKeepsTheTextAndGivesTheDetailApart() {
    QString text, detail;
    whenShown<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      detail = box->detailedText();
      box->button(QMessageBox::Ok)->click();
    });
    hx::ui::QtPrompter prompter;
    const hx::ui::Box failure{"Please Check Excel File", 16, "Error Window", 0};
    prompter.show(failure, "gstr_2a: /tmp/a.xlsx: not an Excel workbook");
    QCOMPARE(text, QString("Please Check Excel File"));
    QCOMPARE(detail, QString("gstr_2a: /tmp/a.xlsx: not an Excel workbook"));
  }

  // A box belongs to the window that asked: the active window, else the one active last (a box
  // that just closed leaves none active), else the main window the prompter falls back to; the
  // asking window is active again once the box has closed.
  void boxBelongsToTheAskingWindow() {
    QWidget main, asking;
    main.setWindowTitle("main");
    asking.setWindowTitle("asking");
    hx::ui::QtPrompter prompter(&main);
    QCOMPARE(prompter.askingWindow(), &main);  // nothing active yet
    main.show();
    asking.show();
    asking.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&asking));
    QWidget* over = nullptr;
    whenShown<QMessageBox>([&](QMessageBox* box) {
      over = box->parentWidget();
      box->button(QMessageBox::Ok)->click();
    });
    prompter.message("Data in blank", 64, "Error");
    QCOMPARE(over, &asking);
    QTRY_VERIFY(asking.isActiveWindow());
    // With no window active, the one active last still asks.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    QCOMPARE(prompter.askingWindow(), &asking);
  }

  void saveFileAddsTheTypeToABareName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("missing") << "reco"
                             << "reco.xlsx";
    QTest::newRow("present in capitals") << "reco.XLSX"
                                         << "reco.XLSX";
    // Which extension a name with another one is saved under is for the caller to settle.
    QTest::newRow("other suffix") << "reco.2024"
                                  << "reco.2024";
    QTest::newRow("older type") << "reco.xls"
                                << "reco.xls";
  }
  void saveFileAddsTheTypeToABareName() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QString title, selected;
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
      title = d->windowTitle();
      filters = d->nameFilters();
      selected = QFileInfo(d->selectedFiles().value(0)).fileName();
      typeFileName(d, dir.filePath(typed));
      static_cast<QDialog*>(d)->accept();  // QFileDialog hides it; the dialog still checks the name
    });
    hx::ui::QtPrompter prompter;
    const auto path = prompter.saveFile("Save Reconciliation As", "GSTIN_RECO", "xlsx");
    QVERIFY(path.has_value());
    QCOMPARE(QString::fromStdString(*path), dir.filePath(saved));
    QCOMPARE(title, QString("Save Reconciliation As"));
    QCOMPARE(filters, QStringList{"XLSX Files (*.xlsx *.XLSX)"});
    QVERIFY2(selected.startsWith("GSTIN_RECO"), qPrintable(selected));
  }

  // Every save replaces its file: choosing an existing one asks nothing.
  void saveFileChoosesAnExistingFileWithoutAQuestion() {
    QTemporaryDir dir;
    QFile existing(dir.filePath("reco.xlsx"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool asked = false;
    // A question, should one come, is answered No and noted.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
      }
    });
    guard.start(10);
    whenShown<QFileDialog>([&](QFileDialog* d) {
      typeFileName(d, existing.fileName());
      static_cast<QDialog*>(d)->accept();  // QFileDialog::accept asks its question, if any
      if (d->isVisible()) d->reject();     // the question was answered No: the dialog stays open
    });
    hx::ui::QtPrompter prompter;
    const auto path = prompter.saveFile("", "", "xlsx");
    QVERIFY(!asked);
    QCOMPARE(QString::fromStdString(path.value_or("")), existing.fileName());
  }

  void openFileOffersFiltersAndCancels() {
    QTemporaryDir dir;
    QFile file(dir.filePath("books.xlsx"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
      filters = d->nameFilters();
      typeFileName(d, file.fileName());
      static_cast<QDialog*>(d)->accept();  // QFileDialog hides it; the dialog still checks the name
    });
    hx::ui::QtPrompter prompter;
    const auto path =
        prompter.openFile({{"Excel Files", {"xlsx", "xls"}}, {"All", {"*"}}}, "Books");
    QCOMPARE(filters, (QStringList{"Excel Files (*.xlsx *.XLSX *.xls *.XLS)", "All (*)"}));
    QCOMPARE(QString::fromStdString(path.value_or("")), file.fileName());

    QString button;
    whenShown<QFileDialog>([&](QFileDialog* d) {
      button = d->labelText(QFileDialog::Accept);
      d->reject();
    });
    QVERIFY(!prompter.openFile({{"Excel Files", {"xlsx"}}}, "Books", "Select").has_value());
    QCOMPARE(button, QString("Select"));
  }

  void pictureDialogOffersImageFormats() {
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
      filters = d->nameFilters();
      d->reject();
    });
    hx::ui::QtPrompter prompter;
    QVERIFY(!prompter.picture().has_value());
    QVERIFY(!filters.isEmpty());
    QVERIFY2(filters[0].startsWith("Pictures (") && filters[0].contains("*.png") &&
                 filters[0].contains("*.jpg") && filters[0].contains("*.BMP"),
             qPrintable(filters.join(";;")));
  }

  void inputBoxAnswersTextOrCancel() {
    QString label, title, preset;
    whenShown<QInputDialog>([&](QInputDialog* d) {
      label = d->labelText();
      title = d->windowTitle();
      preset = d->textValue();
      d->setTextValue("7");
      static_cast<QDialog*>(d)->accept();  // QFileDialog hides it; the dialog still checks the name
    });
    hx::ui::QtPrompter prompter;
    QCOMPARE(prompter.input("Enter Sheet No.", "Sheet", "4").value_or(""), std::string("7"));
    QCOMPARE(label, QString("Enter Sheet No."));
    QCOMPARE(title, QString("Sheet"));
    QCOMPARE(preset, QString("4"));
    whenShown<QInputDialog>([](QInputDialog* d) { d->reject(); });
    QVERIFY(!prompter.input("Enter Sheet No.", "Sheet", "4").has_value());
  }
};

QTEST_MAIN(QtPrompterTest)
#include "qt_prompter_test.moc"
