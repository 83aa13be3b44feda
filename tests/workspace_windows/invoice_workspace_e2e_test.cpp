// A reconciliation as a user does it: from the main window's menu to Esc, through the real
// dialogs of the loaders, answered by the script prompter. With HALVORIX_SCREENSHOTS naming a
// folder, the three pages are saved there as PNG after the reconciliation.

#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <string>

#include "common/import/messages.h"
#include "common/sheet/workbook.h"
#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "shell/services.h"
#include "shell/ui/main_window.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/workspace_window_helpers.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"
#include "workspace_windows/change_data_dialog.h"
#include "workspace_windows/invoice_workspace.h"
#include "workspace_windows/invoice_workspace_setup.h"

namespace hx::workspace {

// Hands every event of the objects it watches to a function.
class EventWatch : public QObject {
 public:
  explicit EventWatch(std::function<void(QObject*, QEvent*)> f) : f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    f_(o, e);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> f_;
};

class InvoiceWorkspaceE2eTest : public QObject {
  Q_OBJECT

  QString cell(ui::GridView* grid, int row, int column) {
    const ui::WorkingTableModel& m = grid->gridModel();
    return m.data(m.index(row, column)).toString();
  }

  void saveScreenshots(InvoiceWorkspace& w) {
    const QByteArray folder = qgetenv("HALVORIX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    for (int page = 0; page < 3; ++page) {
      w.pages()->setCurrentIndex(page);
      QCoreApplication::processEvents();
      const QString path = QString("%1/page%2.png").arg(QString(folder)).arg(page + 1);
      QVERIFY(w.grab().save(path));
    }
    // The result grid scrolled to its right end: differences and comments beside the frozen part.
    QScrollBar* sideways = w.resultGrid()->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QString("%1/page3-right.png").arg(QString(folder))));
    sideways->setValue(0);
  }

 private slots:
  void gstr2bFromTheMenuToEsc() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hx_workspace_e2e_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string portal = (folder / "gstr2b.xlsx").string();
    const std::string books = (folder / "books.xlsx").string();
    test::writeGstr2b(portal, test::gstr2bLines());
    test::writeOwnRecord(books, test::ownRecordRows());

    ui::ScriptPrompter prompter;
    ui::RecordingOpener opener;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    shell::Services services(folder, prompter, opener, {screen.width(), screen.height()},
                             [] { return std::optional<std::string>("first-pass"); });
    setupInvoiceWorkspaces(services);
    auto* main = new shell::MainWindow(services);
    main->show();
    main->passwordBox()->setText("first-pass");
    QTest::mouseClick(main->logInButton(), Qt::LeftButton);
    QVERIFY(main->loggedIn());

    // "1 GSTR2B Reconciliation (B2B)", the first bar of the Reconciliation popup.
    QAction* bar = main->bar(2, 1);
    QVERIFY(bar && bar->isEnabled());
    QVERIFY(bar->text().contains("GSTR2B Reconciliation (B2B)"));
    bar->trigger();
    auto* w = main->findChild<InvoiceWorkspace*>();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString("GSTR-2B Reconciliation"));
    QCOMPARE(w->variant(), import::Variant::Gstr2b);

    // Portal side through the file dialog and the sheet prompt (default 4).
    prompter.answerPath(portal).answerText("4");
    w->button("govtPortal")->click();
    const auto shown = prompter.shown();
    QCOMPARE(shown.at(1).kind, ui::Shown::Kind::Input);
    QCOMPARE(shown.at(1).defaultName, std::string("4"));
    QCOMPARE(prompter.messages().back().text, std::string(import::msg::kLoadSuccess.text));
    const int portalRows = w->portalGrid()->gridModel().rowCount();
    QVERIFY(portalRows > 0);
    QCOMPARE(cell(w->portalGrid(), 0, 1), QString("27AAACR5055K1Z7"));
    // Five rate lines survive the filters; their taxable values and taxes summed.
    QCOMPARE(w->pageTotals(1).cnt->text(), QString("5"));
    QCOMPARE(w->pageTotals(1).tax->text(), QString("4900.00"));
    QCOMPARE(w->pageTotals(1).cess->text(), QString("25.50"));

    // Books side: own-record workbook, Layout code 'O', the own-record grid.
    w->pages()->setCurrentIndex(1);
    prompter.answerPath(books).answerText("1");
    w->button("ownBooks")->click();
    QCOMPARE(w->layoutCode(), 'O');
    QCOMPARE(w->booksGrid()->gridModel().gridLayout().method, std::string("grdour_reco"));
    const int booksRows = w->booksGrid()->gridModel().rowCount();
    QVERIFY(booksRows > 0);
    QCOMPARE(w->pageTotals(2).cnt->text(), QString("8"));
    QCOMPARE(w->pageTotals(2).tax->text(), QString("10500.00"));

    // Change the taxable amount of the books row of the portal's first invoice.
    int changed = -1;
    for (int r = 0; r < booksRows && changed < 0; ++r) {
      if (cell(w->booksGrid(), r, 4) == "INV/2023-24/00123" &&
          cell(w->booksGrid(), r, 5) == "05-04-2023") {
        changed = r;
      }
    }
    QVERIFY(changed >= 0);
    const QString before = cell(w->booksGrid(), changed, 6);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer] {
      if (auto* d = qobject_cast<ChangeDataDialog*>(QApplication::activeModalWidget())) {
        timer->stop();
        d->box("to_taxable")->setText("1234.56");
        d->updateButton()->click();
      }
    });
    timer->start(10);
    const QModelIndex at = w->booksGrid()->gridModel().index(changed, 3);
    w->booksGrid()->scrollTo(at);
    const QPoint point = w->booksGrid()->visualRect(at).center();
    QTest::mouseClick(w->booksGrid()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(w->booksGrid()->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(cell(w->booksGrid(), changed, 6), QString("1234.56"));
    QVERIFY(before != QString("1234.56"));
    QCOMPARE(w->booksGrid()->gridModel().rowCount(), booksRows);

    // Start the reconciliation and read the comments.
    QTabBar* tabs = w->pages()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(prompter.messages().back().text, std::string(msg::kReconciliationDone));
    QTRY_COMPARE(w->pages()->currentIndex(), 2);
    ui::GridView* result = w->resultGrid();
    const int resultRows = result->gridModel().rowCount();
    QVERIFY(resultRows > 0);
    QStringList comments;
    for (int r = 0; r < resultRows; ++r) comments << cell(result, r, 24);
    QVERIFY(comments.contains("Invoice not available in GSTR-2B"));
    QVERIFY(comments.contains("Difference in Taxable Amount"));
    saveScreenshots(*w);
    w->pages()->setCurrentIndex(2);

    // Narrow the result to one party.
    w->resultScope().search->click();
    QVERIFY(w->resultScope().gstno->isVisible());
    QTest::keyClicks(w->resultScope().gstno, "hetero");
    QVERIFY(result->gridModel().rowCount() < resultRows);
    for (int r = 0; r < result->gridModel().rowCount(); ++r) {
      QCOMPARE(cell(result, r, 1), QString("36AAACH7409R1Z0"));
    }

    // Export Excel: the save dialog, the workbook of the rows found, opened by the desktop.
    const int found = result->gridModel().rowCount();
    const std::string reco = (folder / "reco").string();
    prompter.answerPath(reco);
    w->button("exportExcel")->click();
    QCOMPARE(opener.paths().back(), reco + ".xlsx");
    QVERIFY(w->findChild<QLabel*>("Label5")->isHidden());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(result));
    auto book = sheet::Workbook::open(reco + ".xlsx");
    QCOMPARE(book->sheetCount(), 10);
    QCOMPARE(book->activeSheet(), 1);
    QStringList listed;
    book->readRows(1, [&](const sheet::SheetRow& r) {
      if (r.number >= 7 && r.number < 7 + found) {
        listed << QString::fromStdString(sheet::displayText(r.cells.at(0)));
      }
      return true;
    });
    QCOMPARE(listed, QStringList(found, "36AAACH7409R1Z0"));
    int duplicates = 0;
    book->readRows(10, [&](const sheet::SheetRow&) { return ++duplicates > 0; });
    QCOMPARE(duplicates, 0);  // "Specific GSTIN/Party": the sheet is there, empty

    // A portal load lays the books grid out in the Tally shape; a click on page 2 lays it out
    // by the Layout code again.
    prompter.answerPath(portal).answerText("4");
    w->button("govtPortal")->click();
    QCOMPARE(w->booksGrid()->gridModel().gridLayout().method, std::string("grdtally"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(w->booksGrid()->gridModel().gridLayout().method, std::string("grdour_reco"));
    // The matching took the blank totals line out of the books grid table; the change stays.
    QCOMPARE(w->booksGrid()->gridModel().rowCount(), booksRows - 1);
    QCOMPARE(cell(w->booksGrid(), changed - 1, 6), QString("1234.56"));

    // Leave with Esc and Yes: the window goes, its tables with it.
    QPointer<InvoiceWorkspace> gone(w);
    prompter.answerMessage(ui::mb::kAnswerYes);
    QApplication::setActiveWindow(w);
    result->setFocus();
    QTest::keyClick(result, Qt::Key_Escape);
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(prompter.messages().back().text, std::string("Sure to Exit"));
    QVERIFY(main->isVisible());
    delete main;
    std::filesystem::remove_all(folder);
  }

  // A load and a matching show the busy strip at once, count their rows or steps to the end,
  // hide it afterwards, and the window does not close while they run.
  void busyStripFollowsLoadsAndTheMatching() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hx_workspace_busy_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string portal = (folder / "gstr2a.xlsx").string();
    const std::string books = (folder / "books.xlsx").string();
    test::writeGstr2a(portal, test::gstr2aLines());
    test::writeOwnRecord(books, test::ownRecordRows());
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    struct Strip {
      QString label, bar;
      int maximum = -1, value = -1;
      bool closed = true;
    };
    std::vector<Strip> seen;
    auto* watch = new EventWatch([&](QObject* o, QEvent* e) {
      if (o == w.busyLabel() && e->type() == QEvent::Show) {
        seen.push_back({w.busyLabel()->text(), w.progressBar()->format()});
        seen.back().closed = w.close();  // the close box, pressed while the work runs
      }
      if (o == w.progressBar() && e->type() == QEvent::Hide && !seen.empty()) {
        seen.back().maximum = w.progressBar()->maximum();
        seen.back().value = w.progressBar()->value();
      }
    });
    w.busyLabel()->installEventFilter(watch);
    w.progressBar()->installEventFilter(watch);

    prompter.answerPath(portal).answerText("2");
    w.button("govtPortal")->click();
    prompter.answerPath(books).answerText("1");
    w.button("ownBooks")->click();
    w.button("startReconciliation")->click();

    QCOMPARE(seen.size(), size_t{3});
    for (int i : {0, 1}) {
      QCOMPARE(seen[i].label, QString(msg::kBusyLoading));
      QCOMPARE(seen[i].bar, QString(msg::kBusyLoadingBar));
      QVERIFY2(seen[i].maximum > 0 && seen[i].value == seen[i].maximum,
               qPrintable(QString("%1 of %2").arg(seen[i].value).arg(seen[i].maximum)));
    }
    QCOMPARE(seen[2].label, QString(msg::kBusyMatching));
    QCOMPARE(seen[2].bar, QString(msg::kBusyMatchingBar));
    QCOMPARE(seen[2].maximum, 7);
    QCOMPARE(seen[2].value, 7);
    for (const Strip& s : seen) QVERIFY(!s.closed);
    QVERIFY(w.isVisible() && !w.busy());
    QVERIFY(!w.busyLabel()->isVisible() && !w.progressBar()->isVisible());
    QVERIFY(w.resultGrid()->gridModel().rowCount() > 0);
    delete watch;
    std::filesystem::remove_all(folder);
  }

  // A financial-year GSTR-2A and an annual GSTR-2B summary picked in the invoice window: each is
  // refused in a box that stays until read, and the grid keeps the monthly download loaded before.
  void foreignPortalWorkbooksAreRefused_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("financial-year GSTR-2A")
        << static_cast<int>(import::Variant::Gstr2a) << "2"
        << "This is not the B2B sheet of a monthly GSTR-2A download: in sheet 2 \"B2B\" of ";
    QTest::newRow("annual GSTR-2B summary")
        << static_cast<int>(import::Variant::Gstr2b) << "4"
        << "This is not the B2B sheet of a monthly GSTR-2B statement: in sheet 4 \"B2B\" of ";
  }
  void foreignPortalWorkbooksAreRefused() {
    QFETCH(int, variant);
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    const auto v = static_cast<import::Variant>(variant);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hx_workspace_foreign_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string monthly = (folder / "monthly.xlsx").string();
    const std::string other = (folder / "other.xlsx").string();
    if (v == import::Variant::Gstr2a) {
      test::writeGstr2a(monthly, test::gstr2aLines());
      test::writeFinancialYearGstr2a(other);
    } else {
      test::writeGstr2b(monthly, test::gstr2bLines());
      test::writeAnnualGstr2bSummary(other);
    }
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(v, nullptr, prompter, test::testOpener());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    prompter.answerPath(monthly).answerText(sheet.toStdString());
    w.button("govtPortal")->click();
    QCOMPARE(prompter.messages().back().text, std::string(import::msg::kLoadSuccess.text));
    const int rows = w.portalGrid()->gridModel().rowCount();
    const QString first = cell(w.portalGrid(), 0, 1);

    prompter.answerPath(other).answerText(sheet.toStdString());
    w.button("govtPortal")->click();
    const auto shown = prompter.messages();
    const auto& box = shown.back();
    QVERIFY2(box.text.starts_with(expected.toStdString() + other), box.text.c_str());
    QCOMPARE(box.code, ui::mb::kOk + ui::mb::kExclamation);
    QCOMPARE(box.title, std::string("Error Window"));
    QCOMPARE(box.timeoutMs, 0);
    QCOMPARE(w.portalGrid()->gridModel().rowCount(), rows);
    QCOMPARE(cell(w.portalGrid(), 0, 1), first);
    std::filesystem::remove_all(folder);
  }

  // The fifth bar opens the GSTR-2A window with the active window as caller; the feature
  // buttons open each variant with the main window as caller. Each opening is a new window.
  void fifthBarAndFeatureButtons() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hx_workspace_e2e_bars_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ui::ScriptPrompter prompter;
    ui::RecordingOpener opener;
    shell::Services services(folder, prompter, opener, {1280, 800},
                             [] { return std::optional<std::string>("first-pass"); });
    setupInvoiceWorkspaces(services);
    auto* main = new shell::MainWindow(services);
    main->show();
    main->passwordBox()->setText("first-pass");
    QTest::mouseClick(main->logInButton(), Qt::LeftButton);

    main->bar(2, 5)->trigger();
    QList<InvoiceWorkspace*> open = main->findChildren<InvoiceWorkspace*>();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.back()->variant(), import::Variant::Gstr2a);
    for (auto* b : main->featureButtons()) {
      if (b->objectName() == "Command_b2b7" || b->objectName() == "Command_b2b8") b->click();
    }
    open = main->findChildren<InvoiceWorkspace*>();
    QCOMPARE(open.size(), 3);
    int gstr2b = 0;
    for (InvoiceWorkspace* w : open) gstr2b += w->variant() == import::Variant::Gstr2b;
    QCOMPARE(gstr2b, 1);
    QVERIFY(open.back()->myid() == main);
    delete main;
    std::filesystem::remove_all(folder);
  }
};

}  // namespace hx::workspace

QTEST_MAIN(hx::workspace::InvoiceWorkspaceE2eTest)
#include "invoice_workspace_e2e_test.moc"
