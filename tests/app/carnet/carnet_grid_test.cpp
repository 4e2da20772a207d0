// The carnet: its model, its looks, no editing, following play, and a full carnet.

#include <QAbstractItemModelTester>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "carnet/carnet_columns.h"
#include "carnet/carnet_model.h"
#include "look/palette.h"
#include "spin_cycle.h"
#include "table.h"
#include "window_driver.h"

using veltrix::window::CarnetModel;
using veltrix::window::test::loseRedBlack;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

// A session of its own, shown by a model.
class ModelFeeder final {
  public:
    explicit ModelFeeder(CarnetModel& model) : model_(model) { model_.setTable(&table_); }
    ~ModelFeeder() { model_.setTable(nullptr); }
    ModelFeeder(const ModelFeeder&) = delete;
    ModelFeeder& operator=(const ModelFeeder&) = delete;

    veltrix::SpinOutcome spin(std::int32_t n) { return sync(table_.spin(n)); }
    void reset() {
        table_.RESET();
        model_.sync();
    }
    bool undo() { return sync(table_.undo()); }

  private:
    template <typename Result>
    Result sync(Result result) {
        model_.sync();
        return result;
    }

    CarnetModel& model_;
    veltrix::Table table_;
};

// Enters spins until the carnet holds all 9,998 rows.
void fillCarnet(WindowDriver& window) {
    for (int spin = window.form().carnet().rowsWritten(); spin < CarnetModel::SPIN_ROWS; ++spin) {
        window.form().SETTEXT(spin % 37);
    }
}

QColor shownColour(QTableView* grid, const QRect& cell) {
    const QImage image = grid->grab().toImage();
    return image.pixelColor(cell.right() - 3, cell.bottom() - 3);  // right of any left-aligned text
}

// Spins the colour the red/black advice names.
void winRedBlack(WindowDriver& window) {
    const bool redAdvised =
        window.stakeColour(veltrix::XR) == veltrix::window::palette::ADVISED_STAKE;
    window.form().SETTEXT(redAdvised ? 1 : 2);
}

// Whether an amount cell of the newest row, or its row number, has gone as far as `reach`.
bool reached(WindowDriver& window, qlonglong reach, bool rowNumber) {
    const QStringList row = window.carnetRow(window.form().carnet().rowsWritten());
    for (int column = rowNumber ? 0 : 2; column < (rowNumber ? 1 : row.size()); ++column) {
        bool number = false;
        const qlonglong value = row[column].toLongLong(&number);
        if (number && (reach >= 0 ? value >= reach : value <= reach)) return true;
    }
    return false;
}

// The pixels a text may take in a grid cell: an item view draws it inside a margin of the
// focus frame plus one on each side, and the grid line takes a cell's last pixel.
int cellRoom(const QTableView& grid, int gridColumn) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.columnWidth(gridColumn - 1) - (grid.showGrid() ? 1 : 0) - 2 * margin;
}

// In a heading or row-number section: the label rectangle its style lays out.
int sectionRoom(const QHeaderView& header, int width) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, width, 20);
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

QString fitFailure(const QTableView& grid, int gridColumn, int gridRow, const QString& text) {
    const bool fixed = gridColumn == 0 || gridRow == 0;
    const QFontMetricsF metrics(fixed ? grid.horizontalHeader()->font() : grid.font());
    const int room =
        gridColumn == 0 ? sectionRoom(*grid.verticalHeader(), grid.verticalHeader()->width())
        : gridRow == 0  ? sectionRoom(*grid.horizontalHeader(), grid.columnWidth(gridColumn - 1))
                        : cellRoom(grid, gridColumn);
    const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
    if (needed <= room) return {};
    return QStringLiteral("column %1, row %2: \"%3\" needs %4 px, has %5")
        .arg(gridColumn)
        .arg(gridRow)
        .arg(text)
        .arg(needed)
        .arg(room);
}

// Every written cell of the heading row and of `gridRow` shows whole, no column below 35 px.
void expectRowFits(const WindowDriver& window, const QTableView& grid, int gridRow) {
    for (int row : {0, gridRow}) {
        for (int column = 0; column < veltrix::CARNET_WRITTEN_COLUMNS; ++column) {
            const QString failure = fitFailure(grid, column, row, window.carnetCell(column, row));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }
    QVERIFY(grid.verticalHeader()->width() >= 35);
    for (int section = 0; section < grid.model()->columnCount(); ++section)
        QVERIFY(grid.columnWidth(section) >= 35);
}

QList<int> columnWidths(const QTableView& grid) {
    QList<int> widths{grid.verticalHeader()->width()};
    for (int section = 0; section < grid.model()->columnCount(); ++section)
        widths.append(grid.columnWidth(section));
    return widths;
}

}  // namespace

class CarnetGridTest : public QObject {
    Q_OBJECT

  private slots:
    void modelPassesTheItemModelTester();
    void gridIsTheDesignedSize();
    void rowsShowTheCoreTexts();
    void colours_data();
    void colours();
    void cellsCannotBeEdited();
    void gridFollowsPlay();
    void gridShowsTheLatestRowWhenOpened();
    void ctrlEndGoesToTheLatestRow();
    void outsideTheGridIsAnError();
    void fullCarnetIsRefusedUntilReset();
    void numbersFitTheirCells_data();
    void numbersFitTheirCells();
    void columnsTakeTheLongestAmounts_data();
    void columnsTakeTheLongestAmounts();
    void resetNarrowsTheColumnsToTheirHeadings();
};

void CarnetGridTest::modelPassesTheItemModelTester() {
    CarnetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setHeadings(veltrix::carnetHeadings());
    ModelFeeder feeder(model);
    for (int n : {7, 0, 32, 15, 36}) feeder.spin(n);
    QCOMPARE(model.rowsWritten(), 5);
    QCOMPARE(model.cellText(1, 5), QStringLiteral("36"));
    QVERIFY(feeder.undo());
    QCOMPARE(model.rowsWritten(), 4);
    QCOMPARE(model.cellText(1, 5), QString());
    feeder.reset();
    QCOMPARE(model.rowsWritten(), 0);
    QCOMPARE(model.cellText(1, 1), QString());
    feeder.reset();
    feeder.spin(4);
    // A new carnet after RESET: numbered from 1 again, on the first grid row.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(model.cellText(1, 1), QStringLiteral("4"));
    // Undoing the spin and then both RESETs shows the carnet before them again.
    for (int undo = 0; undo < 3; ++undo) QVERIFY(feeder.undo());
    QCOMPARE(model.rowsWritten(), 4);
    QCOMPARE(model.cellText(1, 4), QStringLiteral("15"));
}

void CarnetGridTest::gridIsTheDesignedSize() {
    WindowDriver window;
    auto* grid = window.control<QTableView>("StringGrid1");
    QCOMPARE(grid->parentWidget()->objectName(), QStringLiteral("TabSheet2"));
    // The fixed row and column are the header sections; with them the grid is 9,999 x 55.
    QCOMPARE(grid->model()->rowCount() + 1, 9999);
    QCOMPARE(grid->model()->columnCount() + 1, 55);
    QCOMPARE(grid->horizontalHeader()->defaultSectionSize(), 35);
    QCOMPARE(grid->verticalHeader()->width(), 35);
    QVERIFY(!grid->horizontalHeader()->isHidden());
    QVERIFY(!grid->verticalHeader()->isHidden());
}

void CarnetGridTest::rowsShowTheCoreTexts() {
    WindowDriver window;
    window.clickKeys({7, 9, 18, 12, 32});
    // After five reds the red/black cycle stands at minus seven, with no bet advised.
    const QStringList row{"5", "32", "R", "", "0", "-7", "0", "",   "P", "",
                          "0", "0",  "1", "", "E", "O",  "2", "-1", "1"};
    QCOMPARE(window.carnetRow(5), row);
    auto* grid = window.control<QTableView>("StringGrid1");
    QCOMPARE(grid->model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("5"));
    QCOMPARE(grid->model()->index(4, 4).data().toString(), QStringLiteral("-7"));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("perm"));
}

void CarnetGridTest::colours_data() {
    QTest::addColumn<int>("gridRow");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("row 1") << 1 << QColor(0xFD, 0xE9, 0xC4);
    QTest::newRow("row 2, alternate") << 2 << QColor(0xD9, 0xD9, 0xFF);
    QTest::newRow("row 3") << 3 << QColor(0xFD, 0xE9, 0xC4);
    QTest::newRow("row 4, alternate") << 4 << QColor(0xD9, 0xD9, 0xFF);
    QTest::newRow("row 9998, alternate, never written") << 9998 << QColor(0xD9, 0xD9, 0xFF);
}

void CarnetGridTest::colours() {
    QFETCH(int, gridRow);
    QFETCH(QColor, colour);

    WindowDriver window;
    window.clickKeys({7, 9, 18});
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* grid = window.control<QTableView>("StringGrid1");
    const QModelIndex cell = grid->model()->index(gridRow - 1, 2);
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), colour);
    QCOMPARE(
        grid->model()->headerData(gridRow - 1, Qt::Vertical, Qt::BackgroundRole).value<QColor>(),
        veltrix::window::palette::CARNET_FIXED);

    grid->scrollTo(cell);
    QApplication::processEvents();
    const QRect shown = grid->visualRect(cell).translated(grid->viewport()->pos());
    QCOMPARE(shownColour(grid, shown), colour);
    // The fixed cells: the heading above the cell and the number left of it.
    const QRect heading(shown.left(), 0, shown.width(), grid->horizontalHeader()->height());
    QCOMPARE(shownColour(grid, heading), veltrix::window::palette::CARNET_FIXED);
    const QRect number(0, shown.top(), grid->verticalHeader()->width(), shown.height());
    QCOMPARE(shownColour(grid, number), veltrix::window::palette::CARNET_FIXED);
}

void CarnetGridTest::cellsCannotBeEdited() {
    WindowDriver window;
    window.clickKey(7);
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* grid = window.control<QTableView>("StringGrid1");
    const QModelIndex cell = grid->model()->index(0, 0);
    QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
    QVERIFY(cell.flags() & Qt::ItemIsSelectable);

    const QPoint centre = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClicks(grid, "99");
    QVERIFY2(grid->findChildren<QLineEdit*>().isEmpty(), "no cell editor opened");
    QCOMPARE(window.carnetCell(1, 1), QStringLiteral("7"));
}

namespace {

// Whether grid row `gridRow` (1 = the first spin) shows whole in the grid's viewport.
bool rowInView(const QTableView& grid, int gridRow) {
    const int top = grid.rowViewportPosition(gridRow - 1);
    return top >= 0 && top + grid.rowHeight(gridRow - 1) <= grid.viewport()->height();
}

}  // namespace

// After each spin the latest row is in view, unless the player has scrolled away from it: then
// the grid stays put until they scroll back to the end.
void CarnetGridTest::gridFollowsPlay() {
    WindowDriver window;
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* grid = window.control<QTableView>("StringGrid1");
    for (int spin = 0; spin < 60; ++spin) window.form().SETTEXT(spin % 37);
    QApplication::processEvents();
    QVERIFY(rowInView(*grid, 60));
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);

    grid->verticalScrollBar()->setValue(0);  // the player looks at the first rows
    for (int spin = 0; spin < 5; ++spin) window.form().SETTEXT(spin);
    QApplication::processEvents();
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    QVERIFY(rowInView(*grid, 1));

    grid->scrollTo(grid->model()->index(64, 0));  // and scrolls back down to the latest
    window.form().SETTEXT(7);
    QApplication::processEvents();
    QVERIFY(rowInView(*grid, 66));

    // A RESET starts the new carnet in view.
    grid->verticalScrollBar()->setValue(0);
    for (int spin = 0; spin < 40; ++spin) window.form().SETTEXT(spin % 37);
    window.chooseMenu("MenuItem4");
    window.form().SETTEXT(7);
    QApplication::processEvents();
    QVERIFY(rowInView(*grid, 1));
}

// Spins entered on the Table tab: the carnet opens on the latest of them.
void CarnetGridTest::gridShowsTheLatestRowWhenOpened() {
    WindowDriver window;
    auto* tabs = window.control<QTabWidget>("PageControl1");
    auto* grid = window.control<QTableView>("StringGrid1");
    for (int spin = 0; spin < 80; ++spin) window.form().SETTEXT(spin % 37);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    QTRY_VERIFY(rowInView(*grid, 80));
}

// Ctrl+End goes to the latest written row, not to the grid's last, empty one.
void CarnetGridTest::ctrlEndGoesToTheLatestRow() {
    WindowDriver window;
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* grid = window.control<QTableView>("StringGrid1");
    for (int spin = 0; spin < 50; ++spin) window.form().SETTEXT(spin % 37);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), 49);  // grid row 50
    QCOMPARE(grid->currentIndex().column(), 2);
    QVERIFY(rowInView(*grid, 50));
}

void CarnetGridTest::outsideTheGridIsAnError() {
    CarnetModel model;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.cellText(55, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.cellText(0, 9999));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.cellText(-1, 1));
    QCOMPARE(model.cellText(54, 9998), QString());

    ModelFeeder feeder(model);
    for (int row = 0; row < CarnetModel::SPIN_ROWS; ++row) feeder.spin(1);
    QCOMPARE(feeder.spin(1), veltrix::SpinOutcome::CARNET_FULL);
    QCOMPARE(model.rowsWritten(), CarnetModel::SPIN_ROWS);
}

void CarnetGridTest::fullCarnetIsRefusedUntilReset() {
    WindowDriver window;
    fillCarnet(window);
    QCOMPARE(window.carnetCell(0, 9998), QStringLiteral("9998"));
    const QStringList lastRow = window.carnetRow(9998);
    const int spinsBefore = static_cast<int>(window.lines("Memo1").size());
    const QStringList historyBefore = window.lines("Memo3");

    ModalBoxCloser closer;
    window.clickKey(7);
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY(closer.texts().constFirst().contains(QLatin1String("carnet is full")));
    QVERIFY(closer.texts().constFirst().contains(QLatin1String("9998")));
    QVERIFY(closer.texts().constFirst().contains(QLatin1String("\"RESET\"")));
    QCOMPARE(window.lines("Memo1").size(), spinsBefore);
    QCOMPARE(window.lines("Memo3"), historyBefore);
    QCOMPARE(window.form().carnet().rowsWritten(), CarnetModel::SPIN_ROWS);
    QCOMPARE(window.carnetRow(9998), lastRow);

    // "RND" stops at the first refusal instead of showing one box per draw.
    closer.clear();
    window.setValue("SpinEdit1", 100);
    window.clickButton("Button2");
    QCOMPARE(closer.texts().size(), 1);
    QCOMPARE(window.lines("Memo1").size(), spinsBefore);

    window.chooseMenu("MenuItem4");
    window.clickKey(7);
    QCOMPARE(closer.texts().size(), 1);
    QCOMPARE(window.carnetCell(0, 1), QStringLiteral("1"));
    QCOMPARE(window.carnetCell(1, 1), QStringLiteral("7"));
    QCOMPARE(window.carnetCell(0, 9998), QString());
    QCOMPARE(window.lines("Memo1").size(), spinsBefore + 1);
}

void CarnetGridTest::numbersFitTheirCells_data() {
    QTest::addColumn<qlonglong>("reach");
    QTest::addColumn<bool>("rowNumber");  // reach is a row number, not an amount

    QTest::newRow("stake 1024") << 1024LL << false;
    QTest::newRow("balance -1023, once read -102") << -1023LL << false;
    QTest::newRow("stake 67108864") << 67108864LL << false;
    QTest::newRow("stake 1073741824") << 1073741824LL << false;
    QTest::newRow("balance -2147483648")
        << qlonglong{std::numeric_limits<std::int32_t>::min()} << false;
    QTest::newRow("row 9998, once read 999") << 9998LL << true;
}

void CarnetGridTest::numbersFitTheirCells() {
    QFETCH(qlonglong, reach);
    QFETCH(bool, rowNumber);

    WindowDriver window;
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    const auto* grid = window.control<QTableView>("StringGrid1");
    while (!reached(window, reach, rowNumber)) {
        QVERIFY2(window.form().carnet().rowsWritten() < CarnetModel::SPIN_ROWS, "never reached");
        loseRedBlack(window);
    }
    const int lost = window.form().carnet().rowsWritten();
    expectRowFits(window, *grid, lost);
    if (lost == CarnetModel::SPIN_ROWS) {
        for (int row = lost - 7; row < lost; ++row) expectRowFits(window, *grid, row);
        return;
    }
    // The run is won back: the row banks the gain.
    winRedBlack(window);
    expectRowFits(window, *grid, lost + 1);
}

void CarnetGridTest::columnsTakeTheLongestAmounts_data() {
    QTest::addColumn<int>("gridColumn");
    QTest::addColumn<int>("gridRow");

    QTest::newRow("row-number column") << 0 << 5;
    QTest::newRow("heading row") << 10 << 0;
    QTest::newRow("stake cell") << 4 << 2;
    QTest::newRow("gain cell, last written column") << 18 << 9998;
}

void CarnetGridTest::columnsTakeTheLongestAmounts() {
    QFETCH(int, gridColumn);
    QFETCH(int, gridRow);

    WindowDriver window;
    auto* grid = window.control<QTableView>("StringGrid1");
    const QList<int> before = columnWidths(*grid);
    const QString longest = QStringLiteral("-9223372036854775808");
    window.form().carnetColumns().fit(gridColumn, gridRow, longest);
    QVERIFY2(fitFailure(*grid, gridColumn, gridRow, longest).isEmpty(),
             qPrintable(fitFailure(*grid, gridColumn, gridRow, longest)));

    // Only that column grew, and a shorter text later does not narrow it again.
    QList<int> after = columnWidths(*grid);
    QVERIFY(after[gridColumn] > before[gridColumn]);
    const int grown = after[gridColumn];
    after[gridColumn] = before[gridColumn];
    QCOMPARE(after, before);
    window.form().carnetColumns().fit(gridColumn, gridRow, QStringLiteral("1"));
    QCOMPARE(columnWidths(*grid)[gridColumn], grown);
}

void CarnetGridTest::resetNarrowsTheColumnsToTheirHeadings() {
    WindowDriver window;
    auto* grid = window.control<QTableView>("StringGrid1");
    const QList<int> fresh = columnWidths(*grid);
    while (!reached(window, 1073741824LL, false)) loseRedBlack(window);
    QVERIFY(columnWidths(*grid) != fresh);

    window.chooseMenu("MenuItem4");
    QCOMPARE(columnWidths(*grid), fresh);
    expectRowFits(window, *grid, 1);
}

QTEST_MAIN(CarnetGridTest)
#include "carnet_grid_test.moc"
