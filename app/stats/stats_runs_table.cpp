/*
 * Lays out a grid of fitted labels on the page, fills it from the wheel's statistics and brings
 * the type to a common size. The constructor writes the texts that stay: the heading, the pair
 * names and the label of the expected row. A show then overwrites the other cells in place, and
 * fit measures whatever texts the cells hold at that moment. Since show does not call fit, new
 * counts need a fit after them for the sizes to agree again.
 */
#include "stats/stats_runs_table.h"

#include <QFontInfo>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/designed_controls.h"
#include "controls/fitted_label.h"
#include "controls/fitted_text.h"
#include "controls/qt_strings.h"
#include "look/fonts.h"
#include "wheel_tests.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;

namespace {

constexpr int ROW_HEIGHT = 10;
constexpr int LABEL_WIDTH = 76, PITCH = 27;
constexpr int RIGHT_EDGE = 423;  // of the page's designed width

// In designed pixels, with ten lengths: the label ends at 78, column 1 starts at 80, column 10 at
// 323, the current run at 350 and the longest at 383, which leaves the last cell 40 wide up to
// RIGHT_EDGE. A wider PITCH or LABEL_WIDTH is therefore taken out of that last cell.
QRect cellPlace(int tableTop, std::size_t row, std::size_t column) {
    const int top = tableTop + ROW_HEIGHT * static_cast<int>(row);
    if (column == 0) return {2, top, LABEL_WIDTH, ROW_HEIGHT};
    const int lengths = static_cast<int>(analysis::RUN_LENGTHS_SHOWN);
    const int c = static_cast<int>(column);
    const int left = 4 + LABEL_WIDTH;
    if (c <= lengths) return {left + PITCH * (c - 1), top, PITCH - 1, ROW_HEIGHT};
    const int after = left + PITCH * lengths;
    if (c == lengths + 1) return {after, top, 32, ROW_HEIGHT};
    return {after + 33, top, RIGHT_EDGE - after - 33, ROW_HEIGHT};
}

}  // namespace

StatsRunsTable::StatsRunsTable(QWidget* page, int top) {
    for (std::size_t row = 0; row < ROWS; ++row) {
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            const QByteArray name = "StatsRuns" + QByteArray::number(static_cast<int>(row)) + "_" +
                                    QByteArray::number(static_cast<int>(column));
            auto* cell = named(new FittedLabel(statsCellFont(), page), name.constData(),
                               cellPlace(top, row, column));
            cell->setAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            cells_[row][column] = cell;
        }
    }
    QStringList heading{tr("run length")};
    for (std::uint64_t k = 1; k <= analysis::RUN_LENGTHS_SHOWN; ++k)
        heading.append(QString::number(k));
    heading.append({tr("now"), tr("longest")});
    // The heading holds 1 + 10 + 2 entries, one per column, and must grow together with COLUMNS.
    for (std::size_t column = 0; column < COLUMNS; ++column) {
        QFont bold = statsCellFont();
        bold.setBold(true);
        cells_[0][column]->setNaturalFont(bold);
        cells_[0][column]->setLines({heading[static_cast<qsizetype>(column)]});
    }
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
        cells_[1 + pair][0]->setLines({latin1(analysis::pairName(static_cast<ChancePair>(pair)))});
    cells_[ROWS - 1][0]->setLines({tr("expected")});
}

void StatsRunsTable::show(const analysis::WheelStats& stats) {
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const ChancePair chancePair = static_cast<ChancePair>(pair);
        const analysis::PairRuns& runs = stats.runs(chancePair);
        const QString pairWords = latin1(analysis::pairName(chancePair));
        auto& cells = cells_[1 + pair];
        // k serves as run length and column index alike, because column 0 holds the label.
        for (std::uint64_t k = 1; k <= analysis::RUN_LENGTHS_SHOWN; ++k) {
            const std::vector<std::string> row = analysis::statsRunCells(stats, chancePair, k);
            cells[k]->setLines({utf8(row[2])});
            cells[k]->setAccessibleName(tr("%1 runs of %2: %3, expected %4")
                                            .arg(pairWords)
                                            .arg(k)
                                            .arg(utf8(row[2]), utf8(row[3])));
        }
        // A zero letter means that no run has begun, so a dash replaces letter and length.
        const QString now =
            runs.currentLetter == 0
                ? QStringLiteral("-")
                : QStringLiteral("%1 %2").arg(QLatin1Char(runs.currentLetter)).arg(runs.currentRun);
        cells[COLUMNS - 2]->setLines({now});
        cells[COLUMNS - 1]->setLines({QString::number(runs.longestRun)});
        cells[COLUMNS - 2]->setAccessibleName(runs.currentLetter == 0
                                                  ? tr("%1: no run yet").arg(pairWords)
                                                  : tr("%1: the current run, %2 of %3")
                                                        .arg(pairWords)
                                                        .arg(runs.currentRun)
                                                        .arg(QLatin1Char(runs.currentLetter)));
        cells[COLUMNS - 1]->setAccessibleName(
            tr("%1: the longest run, %2").arg(pairWords).arg(runs.longestRun));
    }
    auto& expected = cells_[ROWS - 1];
    // One row serves all the pairs, as the expectation takes just the number of non-zero spins and
    // the run length.
    const std::uint64_t letters = stats.nonZeroSpins();
    for (std::uint64_t k = 1; k <= analysis::RUN_LENGTHS_SHOWN; ++k) {
        const double count = analysis::expectedRuns(letters, k);
        // Below 10 one decimal is kept: 3.27 shows as 3.3, but 41.8 as 42.
        expected[k]->setLines({QString::number(count, 'f', count < 10 ? 1 : 0)});
        expected[k]->setAccessibleName(
            tr("runs of %1 expected: %2").arg(k).arg(QString::number(count, 'f', 4)));
    }
}

// The first pass finds the smallest size that any cell needs, the second gives it to them all.
// Measuring starts from the scaled cell font, not from the cells' present one, so type that shrank
// for a long count can grow back.
void StatsRunsTable::fit(double scale) {
    QFont natural = statsCellFont();
    // A small scale could round to 0, which Qt rejects as a pixel size.
    natural.setPixelSize(std::max(1, static_cast<int>(std::lround(natural.pixelSize() * scale))));
    int pixels = natural.pixelSize();
    for (const auto& row : cells_) {
        for (const FittedLabel* cell : row) {
            QFont font = natural;
            // Bold runs wider, so the heading is measured as it will be drawn. Its row is told by
            // address, which needs the loops to take rows by reference.
            font.setBold(&row == &cells_.front());  // the heading row
            pixels = std::min(
                pixels,
                QFontInfo(fitText(cell->lines().value(0), font, cell->contentsRect().width()).font)
                    .pixelSize());
        }
    }
    natural.setPixelSize(pixels);
    for (const auto& row : cells_) {
        for (FittedLabel* cell : row) {
            QFont font = natural;
            font.setBold(&row == &cells_.front());
            if (cell->naturalFont() != font) cell->setNaturalFont(font);
        }
    }
}

}  // namespace veltrix::window
