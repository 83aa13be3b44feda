#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "common/ui/qt/grid_view.h"
#include "workspace/grid_layouts.h"
#include "workspace/messages.h"
#include "workspace/note_grid_layouts.h"
#include "workspace/working_tables.h"
#include "workspace_windows/change_data_dialog.h"

namespace hx::workspace {

class GridModelTest : public QObject {
  Q_OBJECT

 private:
  // `rows` own-record books rows in our_reco and aTemp2; every seventh one altered.
  static void fillBooks(table::WorkingSet& ws, int rows) {
    ws.createTable(kOurReco, ourRecoFields());
    table::WorkingSet::Inserter in(ws, kOurReco);
    for (int i = 1; i <= rows; ++i) {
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

 private:
  // Every layout of both workspaces, with the caption colour its headers' text takes.
  struct NamedLayout {
    QString name;
    ui::GridLayout layout;
    QColor captionText;
  };
  static std::vector<NamedLayout> allLayouts() {
    return {{"grdview 2A", grdview(import::Variant::Gstr2a), Qt::black},
            {"grdview 2B", grdview(import::Variant::Gstr2b), Qt::black},
            {"grdour_reco", grdour_reco(), Qt::black},
            {"grdtally", grdtally(), Qt::black},
            {"grdrecotally", grdrecotally(), Qt::black},
            {"note grdview", noteGrdview(), Qt::white},
            {"note grdtally", noteGrdtally(), Qt::white},
            {"note grdrecotally", noteGrdrecotally(), Qt::white}};
  }

  // Whether `text` shows whole in column `c`: the cell's text room is the column less the
  // style's text margin on each side and the grid line.
  static bool showsWhole(const ui::GridView& grid, int c, const QString& text) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int room = grid.columnWidth(c) - 2 * margin - 1;
    return grid.fontMetrics().horizontalAdvance(text) <= room;
  }

 private slots:
  // A GSTIN shows its 15 characters, an amount a hundred crore, RESULT its longest comment,
  // SOURCE its codes, IRN enough of itself.
  void columnsShowTheirWidestValuesWhole() {
    table::WorkingSet ws;
    QStringList comments;
    for (std::string_view c :
         {msg::kDiffTaxable, msg::kDiffIgst, msg::kDiffCgst, msg::kDiffSgst, msg::kDiffCess,
          msg::kMinorMatched, msg::kNotInGstr2a, msg::kNotInGstr2b, msg::kNotInBooks, msg::kMatched,
          msg::kReverseCharges})
      comments << QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
    for (const char* c : {msg::note::kNotInPortal, msg::note::kNotInBooks, msg::note::kMatched})
      comments << c;
    for (const NamedLayout& l : allLayouts()) {
      ui::GridView grid(ws);
      grid.applyLayout(l.layout);
      int gstins = 0, amounts = 0, results = 0;
      for (int c = 0; c < grid.gridModel().columnCount(); ++c) {
        const ui::GridColumn& column = l.layout.columns[static_cast<size_t>(c)];
        const QString caption = QString::fromStdString(column.caption);
        QStringList values;
        if (caption.startsWith("GSTIN") && !caption.contains("Filing")) {
          values = {"27AAGCV8806N1ZT", "99WWWWW9999WWWW", "27MMMMM8806M1ZM"};
          ++gstins;
        } else if (column.kind == ui::GridCellKind::Amount && caption != "GST%") {
          values = {"1000000000.00", "-1000000000.00", "1,00,00,00,000.00"};
          ++amounts;
        } else if (caption == "SOURCE") {
          values = {"e-Invoice", "Invoice"};
        } else if (caption == "IRN") {
          values = {"0d0d0d0d0d0d0d0d0d0d"};  // enough of the 64 digits to tell two IRNs apart
        } else if (caption == "RESULT") {
          for (const QString& comment : comments)
            if (l.name.startsWith("note") == comment.startsWith("Documents")) values << comment;
          ++results;
        }
        for (const QString& v : values)
          QVERIFY2(showsWhole(grid, c, v), qPrintable(l.name + ": " + caption + " cuts " + v));
      }
      QCOMPARE(gstins, 1);
      QVERIFY2(amounts >= 5, qPrintable(l.name));
      QCOMPARE(results, l.name.endsWith("grdrecotally") ? 1 : 0);
    }
  }

  // The header is high enough for every caption wrapped at its column's width, also after the
  // user narrows a column; no caption word is wider than its column.
  void captionsAreNotClipped() {
    table::WorkingSet ws;
    for (const NamedLayout& l : allLayouts()) {
      ui::GridView grid(ws);
      grid.resize(1366, 500);
      grid.applyLayout(l.layout);
      grid.show();
      QVERIFY(QTest::qWaitForWindowExposed(&grid));
      const auto check = [&](const QString& when) {
        QHeaderView* header = grid.horizontalHeader();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid.gridModel().columnCount(); ++c) {
          const QString caption =
              grid.gridModel().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
          const QRect room(0, 0, grid.columnWidth(c) - 2 * margin, 10000);
          const int needed =
              fm.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption).height();
          QVERIFY2(needed + 2 * margin <= header->height(),
                   qPrintable(l.name + when + ": " + caption));
          if (when.isEmpty()) {
            for (const QString& word : caption.split(QRegularExpression("\\s+")))
              QVERIFY2(fm.horizontalAdvance(word) <= room.width(),
                       qPrintable(l.name + ": " + word));
          }
        }
        if (grid.frozenView()->isVisible())
          QCOMPARE(grid.frozenView()->horizontalHeader()->height(), header->height());
      };
      check({});
      const int before = grid.horizontalHeader()->height();
      grid.horizontalHeader()->resizeSection(grid.gridModel().columnCount() - 2, 30);
      check(" narrowed");
      QVERIFY(grid.horizontalHeader()->height() >= before);
    }
  }

  // White captions on the note grids' navy, grey and olive; black on the invoice grids' light
  // blue, green and lavender.
  void captionColourReadsOnItsHeader() {
    table::WorkingSet ws;
    for (const NamedLayout& l : allLayouts()) {
      ui::GridView grid(ws);
      grid.applyLayout(l.layout);
      for (int c = 0; c < grid.gridModel().columnCount(); ++c) {
        const QColor text = grid.gridModel()
                                .headerData(c, Qt::Horizontal, Qt::ForegroundRole)
                                .value<QBrush>()
                                .color();
        QVERIFY2(text == l.captionText, qPrintable(l.name + " " + QString::number(c)));
      }
    }
  }

  // The supplier column takes what the others leave, within reason; any column can be resized,
  // a frozen one through the frozen header.
  void supplierFillsAndColumnsResize() {
    table::WorkingSet ws;
    ui::GridView grid(ws);
    grid.resize(1900, 400);
    grid.applyLayout(grdour_reco());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    int total = 0;
    for (int c = 0; c < grid.gridModel().columnCount(); ++c) total += grid.columnWidth(c);
    QVERIFY2(total <= grid.viewport()->width() && grid.columnWidth(3) > 300,
             qPrintable(QString("%1 of %2").arg(total).arg(grid.viewport()->width())));
    QVERIFY(grid.columnWidth(3) <= grid.fontMetrics().horizontalAdvance(QString(70, 'W')));
    grid.horizontalHeader()->resizeSection(2, 333);
    QCOMPARE(grid.columnWidth(2), 333);

    grid.applyLayout(grdrecotally());
    QCOMPARE(grid.frozenView()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    grid.frozenView()->horizontalHeader()->resizeSection(1, 250);
    QCOMPARE(grid.columnWidth(1), 250);
    QCOMPARE(grid.frozenView()->width(), grid.columnWidth(0) + 250 + grid.columnWidth(2) +
                                             grid.columnWidth(3) + grid.columnWidth(4));
  }

  // A layout's row height and grid-line colour reach both views; another layout takes them back.
  void layoutSetsRowHeightAndGridLines() {
    table::WorkingSet ws;
    fillBooks(ws, 5);
    ui::GridView grid(ws);
    grid.resize(900, 300);
    ui::GridLayout look = grdrecotally();
    look.rowHeight = 25;
    look.gridLines = ui::Rgb{0, 128, 192};
    grid.applyLayout(look);
    grid.showTable(kATemp2);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.rowHeight(0), 25);
    QCOMPARE(grid.frozenView()->rowHeight(0), 25);
    const QImage cells = grid.viewport()->grab().toImage();
    const int x = cells.width() - 5;  // right of the frozen columns
    QCOMPARE(cells.pixelColor(x, grid.rowViewportPosition(1) - 1), QColor(0, 128, 192));
    grid.applyLayout(grdrecotally());
    QCOMPARE(grid.rowHeight(0), 22);
  }

  // Rows deleted under the grid never shift another row's values into their place.
  void deletedRowsStayBlankUntilRefreshed() {
    table::WorkingSet ws;
    fillBooks(ws, 600);
    ui::GridView grid(ws);
    grid.applyLayout(grdour_reco());
    grid.showTable(kATemp2);
    ws.exec("DELETE FROM aTemp2 WHERE rowid IN (2, 300)");
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.data(m.index(1, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(2, 4)).toString(), QString("INV/3"));
    QCOMPARE(m.data(m.index(299, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(300, 4)).toString(), QString("INV/301"));
    grid.refreshRows();
    QCOMPARE(m.rowCount(), 598);
    QCOMPARE(m.data(m.index(1, 4)).toString(), QString("INV/3"));
    QCOMPARE(m.data(m.index(597, 4)).toString(), QString("INV/600"));
    // A table dropped under the grid shows blank rows until the grid gets a table again.
    ws.dropTable(kATemp2);
    QCOMPARE(m.data(m.index(400, 4)).toString(), QString());
    QCOMPARE(m.data(m.index(400, 4), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(Qt::white));
  }

  // Rows appended under the grid come in below the others: the rows shown are not read again,
  // and the page the new rows begin in is.
  void addedRowsShowBelowTheOthers() {
    table::WorkingSet ws;
    fillBooks(ws, 300);
    ui::GridView grid(ws);
    grid.applyLayout(grdour_reco());
    grid.showTable(kATemp2);
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.data(m.index(0, 4)).toString(), QString("INV/1"));
    QCOMPARE(m.data(m.index(299, 4)).toString(), QString("INV/300"));  // the page ends here
    ws.exec("INSERT INTO aTemp2 SELECT * FROM aTemp2 ORDER BY rowid");
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    const int fetched = m.pagesFetched();
    grid.showAddedRows();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m.rowCount(), 600);
    QCOMPARE(m.data(m.index(0, 4)).toString(), QString("INV/1"));
    QCOMPARE(m.pagesFetched(), fetched);
    QCOMPARE(m.data(m.index(300, 4)).toString(), QString("INV/1"));
    QCOMPARE(m.data(m.index(599, 4)).toString(), QString("INV/300"));
    grid.showAddedRows();  // nothing new
    QCOMPARE(inserted.count(), 1);
  }

  void frozenColumnsStayInView() {
    table::WorkingSet ws;
    fillBooks(ws, 50);
    ui::GridView grid(ws);
    grid.resize(600, 400);
    grid.applyLayout(grdrecotally());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.frozenView()->isVisible());
    for (int c = 0; c < 25; ++c) QCOMPARE(grid.frozenView()->isColumnHidden(c), c >= 5);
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
    QCoreApplication::processEvents();
    const qint64 openMs = open.elapsed();
    const ui::WorkingTableModel& m = grid.gridModel();
    QCOMPARE(m.rowCount(), 100000);
    // Opening reads the rows on screen only, not the table.
    const int pagesAtOpen = m.pagesFetched();
    QVERIFY2(pagesAtOpen <= 2, "opening read more than the rows on screen");

    QElapsedTimer scroll;
    scroll.start();
    QScrollBar* bar = grid.verticalScrollBar();
    int worstStepPages = 0;
    for (int step = 0; step <= 200; ++step) {
      const int before = m.pagesFetched();
      bar->setValue(bar->maximum() * step / 200);
      grid.viewport()->repaint();
      worstStepPages = std::max(worstStepPages, m.pagesFetched() - before);
    }
    const qint64 scrollMs = scroll.elapsed();
    QCOMPARE(m.data(m.index(99999, 4)).toString(), QString("INV/100000"));
    qInfo("100000 rows: open %lld ms, 201 jumps over the table %lld ms, %d pages read", openMs,
          scrollMs, m.pagesFetched());
    // Each jump reads at most the pages it lands on; times are left to the benchmark, since a
    // loaded machine makes them vary.
    QVERIFY2(worstStepPages <= 2, "a scroll step read more than the rows it shows");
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
    QTest::keyClicks(dialog.box("to_invno"), "b");
    QCOMPARE(dialog.box("to_invno")->text(), QString("inv/15B"));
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
    dialog.updateButton()->click();
    QVERIFY(dialog.isVisible());
    dialog.box("to_cess")->setText("-1");
    dialog.updateButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

}  // namespace hx::workspace

QTEST_MAIN(hx::workspace::GridModelTest)
#include "grid_model_test.moc"
