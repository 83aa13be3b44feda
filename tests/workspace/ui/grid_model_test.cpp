/*
 * Tests the grid widget and the Change Data dialog with real Qt widgets. Books rows are built and
 * copied to aTemp2, a layout is applied to a GridView, and cells are read through the view's
 * model, so text, colours and row positions can be compared without looking at pixels. The model
 * works from the rows listed when the table was shown, so deletions made with SQL close up after
 * refreshRows(). The dialog takes a set of values, lets some be edited and hands the set back.
 */
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "common/ui/qt/grid_view.h"
#include "workspace/grid_layouts.h"
#include "workspace/own_record_loader.h"
#include "workspace/ui/change_data_dialog.h"
#include "workspace/working_tables.h"

namespace hx::workspace {

// Qt Test runs the private slots as tests; fillBooks sits in the plain private section, so it
// stays a helper and is not run as one.
class GridModelTest : public QObject {
  Q_OBJECT

 private:
  // `rows` own-record books rows in our_reco and aTemp2; every seventh one altered.
  static void fillBooks(table::WorkingSet& ws, int rows) {
    ws.createTable(kOurReco, ourRecoFields());
    table::WorkingSet::Inserter in(ws, kOurReco);
    for (int i = 1; i <= rows; ++i) {
      // Values are positional and follow ourRecoFields(). Amounts are given in paise, so record 3
      // has 3 * 101 = 303 paise, shown as 3.03, and -5 paise shows as -0.05. The number INV/n
      // tells a test which record it is reading.
      in.add({std::int64_t{i}, std::string("Invoice"), std::string("27AAACA1111A1Z5"),
              "SUPPLIER " + std::to_string(i), "INV/" + std::to_string(i),
              std::string("01-04-2021"), std::string(i % 7 == 0 ? "ALTER" : ""), std::to_string(i),
              table::Money::fromPaise(i * 101), table::Money::fromPaise(-5), table::Money(),
              table::Money(), table::Money()});
    }
    in.finish();
    makeATemp2(ws);
  }

 private slots:
  void captionsColoursAndAmounts() {
    table::WorkingSet ws;
    fillBooks(ws, 10);
    ui::GridView grid(ws);
    grid.applyLayout(grdour_reco());
    grid.showTable(kATemp2);
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.columnCount(), 11);
    QCOMPARE(m.rowCount(), 10);
    QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QString("SUPPLIER NAME"));
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
             QColor(214, 246, 214));
    // Captions stay readable on their light colours.
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::black));
    QCOMPARE(m.data(m.index(0, 0)).toString(), QString("1"));
    QCOMPARE(m.data(m.index(2, 6)).toString(), QString("3.03"));
    QCOMPARE(m.data(m.index(2, 7)).toString(), QString("-0.05"));
    // Indexes start at 0, so index 6 is record 7, the first with ALTER, and index 5 below is
    // record 6, which is not altered.
    QCOMPARE(m.data(m.index(6, 1), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(214, 246, 214));  // altered row
    QCOMPARE(m.data(m.index(5, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(grid.frozenView()->isHidden());

    // A table without the shown fields (Tally layout over own-record rows) shows blanks.
    grid.applyLayout(grdtally());
    QCOMPARE(m.columnCount(), 14);
    QCOMPARE(m.data(m.index(0, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(0, 1)).toString(), QString("27AAACA1111A1Z5"));
    // An absent table shows captions and no rows.
    grid.showTable("RECON3");
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 14);
  }

  // Rows deleted under the grid never shift another row's values into their place.
  void deletedRowsStayBlankUntilRefreshed() {
    table::WorkingSet ws;
    fillBooks(ws, 600);
    ui::GridView grid(ws);
    grid.applyLayout(grdour_reco());
    grid.showTable(kATemp2);
    // Rowids 2 and 300 sit at indexes 1 and 299. Those two go blank while index 2 still gives
    // INV/3, because a cell is tied to the rowid listed at its place and not to its position in
    // the table.
    ws.exec("DELETE FROM aTemp2 WHERE rowid IN (2, 300)");
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.data(m.index(1, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(2, 4)).toString(), QString("INV/3"));
    QCOMPARE(m.data(m.index(299, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(300, 4)).toString(), QString("INV/301"));
    grid.refreshRows();
    // 600 less the two deleted rows; the others move up, INV/3 to index 1 and INV/600 to index
    // 597.
    QCOMPARE(m.rowCount(), 598);
    QCOMPARE(m.data(m.index(1, 4)).toString(), QString("INV/3"));
    QCOMPARE(m.data(m.index(597, 4)).toString(), QString("INV/600"));
    // A table dropped under the grid shows blank rows until the grid gets a table again.
    ws.dropTable(kATemp2);
    QCOMPARE(m.data(m.index(400, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(400, 4), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(Qt::white));
  }

  void frozenColumnsStayInView() {
    table::WorkingSet ws;
    fillBooks(ws, 50);
    ui::GridView grid(ws);
    grid.resize(600, 400);
    grid.applyLayout(grdrecotally());
    grid.show();
    // isVisible() needs the parents shown too, so the window must be up before the frozen view is
    // checked.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.frozenView()->isVisible());
    for (int c = 0; c < 25; ++c) QCOMPARE(grid.frozenView()->isColumnHidden(c), c >= 5);
    // Even when scrolled fully to the right, the frozen view must be exactly as wide as the first
    // five columns of the main grid.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    int width = 0;
    for (int c = 0; c < 5; ++c) width += grid.columnWidth(c);
    QCOMPARE(grid.frozenView()->width(), width);
    QCOMPARE(grid.frozenView()->horizontalHeader()->sectionPosition(0), 0);
  }

  // 100,000 rows: opening reads rowids only; scrolling fetches the pages it shows.
  void hundredThousandRowsOpenAndScroll() {
    table::WorkingSet ws;
    fillBooks(ws, 100000);
    ui::GridView grid(ws);
    grid.resize(1200, 700);
    grid.applyLayout(grdour_reco());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QElapsedTimer open;
    open.start();
    grid.showTable(kATemp2);
    // Handles events that showTable leaves in the queue, such as layout and painting, so that
    // their time is counted as well.
    QCoreApplication::processEvents();
    const qint64 openMs = open.elapsed();
    QCOMPARE(grid.gridModel().rowCount(), 100000);

    QElapsedTimer scroll;
    scroll.start();
    QScrollBar* bar = grid.verticalScrollBar();
    qint64 worstStep = 0;
    for (int step = 0; step <= 200; ++step) {
      QElapsedTimer one;
      one.start();
      // Multiplied before dividing, since step / 200 alone would be 0 in integers until the last
      // step; step 100 lands in the middle and step 200 at the very end.
      bar->setValue(bar->maximum() * step / 200);
      // repaint() paints at once, where update() would queue it, so the painting falls inside the
      // measured step.
      grid.viewport()->repaint();
      worstStep = std::max(worstStep, one.elapsed());
    }
    const qint64 scrollMs = scroll.elapsed();
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.data(m.index(99999, 4)).toString(), QString("INV/100000"));
    qInfo("100000 rows: open %lld ms, 201 jumps over the table %lld ms, worst jump %lld ms", openMs,
          scrollMs, worstStep);
    QVERIFY2(openMs < 1000, "opening 100,000 rows took a second or more");
    QVERIFY2(worstStep < 100, "a scroll step took 100 ms or more");
  }

  void changeDataDialogTypesCapitalsAndHandsValuesBack() {
    ChangeDataValues in;
    in.rowId = 7;
    in.recno = "3";
    in.gstin = "27AAACA1111A1Z5";
    in.invno = "inv/15";
    in.date = "01-04-2021";
    in.taxable = "100.00";
    ChangeDataDialog dialog(in);
    QCOMPARE(dialog.windowTitle(), QString("Generate"));
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QCOMPARE(labels, (QStringList{"Change Data", "Record No.", "Invoice Type", "Supplier GSTIN",
                                  "Supplier Name", "Invoice No.", "Invoice Date", "Taxable Amount",
                                  "IGST Amount", "CGST Amount", "SGST Amount", "Cess Amount"}));
    QCOMPARE(dialog.updateButton()->text(), QString("&Update"));
    QCOMPARE(dialog.cancelButton()->text(), QString("&Cancel"));
    QVERIFY(dialog.box("to_date")->isReadOnly());
    QVERIFY(dialog.box("recno")->isReadOnly());
    QVERIFY(!dialog.box("to_invno")->isReadOnly());
    // Only the letters typed come out as capitals; those already in the box keep their case.
    dialog.box("to_invno")->end(false);
    // The cursor is at the end with nothing selected, so the letter is added and does not replace
    // the text.
    QTest::keyClicks(dialog.box("to_invno"), "b");
    QCOMPARE(dialog.box("to_invno")->text(), QString("inv/15B"));
    // Text from an input method arrives as a commit string and not as key presses, so making
    // capitals must not depend on key events alone.
    QInputMethodEvent composed;
    composed.setCommitString("c");
    QCoreApplication::sendEvent(dialog.box("to_invno"), &composed);
    QCOMPARE(dialog.box("to_invno")->text(), QString("inv/15BC"));
    dialog.box("to_invno")->clear();
    QTest::keyClicks(dialog.box("to_invno"), "abc/9");
    dialog.box("to_taxable")->clear();
    QTest::keyClicks(dialog.box("to_taxable"), "12a5.505");  // letters and a third decimal refused
    const ChangeDataValues out = dialog.values();
    QCOMPARE(out.invno, std::string("ABC/9"));
    QCOMPARE(out.taxable, std::string("125.50"));
    QCOMPARE(out.rowId, std::int64_t{7});
    QCOMPARE(out.dupinvno, std::string());  // hidden values travel unchanged
    QCOMPARE(out.date, std::string("01-04-2021"));

    // A half-typed amount keeps the dialog open.
    dialog.box("to_cess")->setText("-");
    dialog.show();
    // setText() bypasses the check on typed characters, so the button itself has to refuse a lone
    // minus; -1 below is a full amount and passes. The dialog was opened with show() because
    // exec() would block the test here.
    dialog.updateButton()->click();
    QVERIFY(dialog.isVisible());
    dialog.box("to_cess")->setText("-1");
    dialog.updateButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

}  // namespace hx::workspace

// Supplies main() with a QApplication, which the widgets need. The .moc include after it brings in
// the generated code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(hx::workspace::GridModelTest)
#include "grid_model_test.moc"
