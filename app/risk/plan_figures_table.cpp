/*
 * Lays out a grid of labels, a row per stake plan and a column per figure, and fits it to whatever
 * size the widget is given. The constructor makes the labels of every plan once. After that
 * setPlans chooses which rows are visible and showStudy replaces the stored texts, and both end in
 * layOut, as a resize does. layOut measures the texts and gives the labels their lines, type and
 * place. The stored texts keep their intervals even while these are hidden, so a later layout can
 * bring them back without the study.
 */
#include "risk/plan_figures_table.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "controls/designed_controls.h"
#include "controls/fitted_label.h"
#include "controls/fitted_text.h"
#include "controls/qt_strings.h"
#include "look/fonts.h"
#include "look/palette.h"
#include "risk/plan_ticks.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;

namespace {

// The three arrays here and the cells of a row share one figure index, so a change of order must
// be made in all of them and in showStudy. These words go into object names: index 4 gives
// RiskPercentLabel.
constexpr const char* FIGURE_NAMES[PlanFiguresTable::FIGURES] = {"Goal", "Ruin", "Time", "Net",
                                                                 "Percent"};
// What a screen reader calls each figure, as the tool's help does.
constexpr const char* FIGURE_WORDS[PlanFiguresTable::FIGURES] = {"goal", "ruin", "time", "mean net",
                                                                 "net/turnover"};
constexpr const char* HEADINGS[PlanFiguresTable::FIGURES] = {"goal", "ruin", "time", "mean net",
                                                             "net %"};
constexpr int DESIGNED_HEADER = 14;  // the headings' line
constexpr int DESIGNED_GAP = 6;      // between two columns
// Column 0 holds the PLANS button and the plan names, and figure f stands in column 1 + f: six
// columns with five gaps.
constexpr std::size_t COLUMNS = 1 + PlanFiguresTable::FIGURES;
// The palette is indexed by plan, so a plan added without a colour stops the build instead of
// reading past the end.
static_assert(palette::PLANS.size() == analysis::STAKE_PLANS);

// A plan's enum value is its index in the label, text and colour arrays, so the values must run
// from 0 without holes.
std::size_t at(analysis::StakePlan plan) {
    return static_cast<std::size_t>(plan);
}

// The figure comes first because a cell without room for its interval keeps just the first line.
// The dash ends the low line, so the three joined by spaces still read as a range: "0.42 0.40 –
// 0.44".
QStringList withInterval(const std::string& figure, const std::string& low,
                         const std::string& high) {
    return {utf8(figure), utf8(low) + QStringLiteral(" \u2013"), utf8(high)};
}

}  // namespace

PlanFiguresTable::PlanFiguresTable(QWidget* parent) : QWidget(parent) {
    const QFont figureFont = studyFigureFont();
    QFont bold = figureFont;
    bold.setBold(true);
    ticks_ = new PlanTicks(this);
    ticks_->setObjectName(QStringLiteral("RiskPlans"));
    ticks_->setFont(figureFont);
    for (std::size_t figure = 0; figure < FIGURES; ++figure) {
        auto* heading = new FittedLabel(figureFont, this);
        heading->setObjectName(
            QStringLiteral("Risk%1Label").arg(QLatin1String(FIGURE_NAMES[figure])));
        // layOut measures the first line of each heading and plan name, so none of them may be
        // left without a line.
        heading->setLines({QString::fromLatin1(HEADINGS[figure])});
        heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        headings_[figure] = heading;
    }
    headings_[FIGURES - 1]->setWholeToolTip(tr("The net result per unit staked"));
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        const QString word = planObjectWord(plan);
        auto* name = new FittedLabel(bold, this);
        name->setObjectName(QStringLiteral("RiskName") + word);
        name->setLines({latin1(analysis::planName(plan))});
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setColour(name, QPalette::WindowText, palette::PLANS[at(plan)]);
        names_[at(plan)] = name;
        for (std::size_t figure = 0; figure < FIGURES; ++figure) {
            auto* cell = new FittedLabel(figureFont, this);
            cell->setObjectName(QStringLiteral("Risk%1").arg(QLatin1String(FIGURE_NAMES[figure])) +
                                word);
            cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            cells_[at(plan)][figure] = cell;
        }
    }
    // Puts "-" in every cell while no rows are chosen yet, so the layout that setPlans then runs
    // has text to measure.
    showStudy(nullptr);
    setPlans(ticks_->plans());
}

FittedLabel* PlanFiguresTable::cell(analysis::StakePlan plan, std::size_t figure) const {
    return cells_[at(plan)][figure];
}

// The rows stand in the order of `plans`, each plan once: a repeated plan would take up a second
// row but move the same labels there. Rows left out are hidden and keep their texts.
void PlanFiguresTable::setPlans(const std::vector<analysis::StakePlan>& plans) {
    plans_ = plans;
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        const bool shown = std::ranges::find(plans_, plan) != plans_.end();
        names_[at(plan)]->setVisible(shown);
        for (FittedLabel* cell : cells_[at(plan)]) cell->setVisible(shown);
    }
    layOut();
}

void PlanFiguresTable::showStudy(const analysis::StudyResult* study) {
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        auto& lines = lines_[at(plan)];
        // The rows shown may include plans the study did not run, so its figures are asked for
        // only after the plan is found in its order.
        const bool ran =
            study != nullptr && std::ranges::find(study->order, plan) != study->order.end();
        if (!ran) {
            // A single line has no interval to lose, so such a cell gets no tooltip in layOut.
            lines.fill(QStringList{QStringLiteral("-")});
        } else {
            const analysis::PlanFigureTexts row = analysis::figureTexts(study->of(plan).figures());
            lines[0] = withInterval(row.pGoal, row.pGoalLow, row.pGoalHigh);
            lines[1] = withInterval(row.pRuin, row.pRuinLow, row.pRuinHigh);
            lines[2] = withInterval(row.pTime, row.pTimeLow, row.pTimeHigh);
            lines[3] = withInterval(row.meanNet, row.meanNetLow, row.meanNetHigh);
            // An empty percent text means there was no stake to divide by, and words take its
            // place. This figure has no interval and is one line either way.
            lines[4] = {row.netPercent.empty() ? tr("nothing staked")
                                               : utf8(row.netPercent) + QStringLiteral(" %")};
        }
        // A screen reader hears each figure with what it is and its interval, whatever the
        // table has room for.
        const QString word = latin1(analysis::planName(plan));
        for (std::size_t figure = 0; figure < FIGURES; ++figure) {
            const QString whole = lines[figure].join(QLatin1Char(' '));
            FittedLabel* cell = cells_[at(plan)][figure];
            // The three-argument arg() fills all the places in one pass, so a "%" inside an
            // inserted figure is not taken for another place.
            cell->setAccessibleName(
                QStringLiteral("%1 %2: %3")
                    .arg(QString::fromLatin1(FIGURE_WORDS[figure]), word, whole));
        }
    }
    layOut();
}

void PlanFiguresTable::setFiguresEnabled(bool enabled) {
    // Hidden rows are switched too, so a row shown later is in the same state as the others.
    for (std::size_t plan = 0; plan < analysis::STAKE_PLANS; ++plan) {
        names_[plan]->setEnabled(enabled);
        for (FittedLabel* cell : cells_[plan]) cell->setEnabled(enabled);
    }
}

void PlanFiguresTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

// The columns as wide as their widest cell at the largest type size at which all of them fit
// side by side, the room left over shared among the gaps; the rows share the height.
void PlanFiguresTable::layOut() {
    // The width alone sets the scale: 295 pixels give 1, 590 give 2. The lower bound keeps it
    // above zero for a widget that has no width yet.
    const double scale = std::max(0.01, width() / static_cast<double>(DESIGNED_WIDTH));
    const auto scaled = [scale](double designed) {
        return static_cast<int>(std::lround(designed * scale));
    };
    QFont font = studyFigureFont();
    const int naturalPixels = std::max(1, scaled(font.pixelSize()));
    font.setPixelSize(naturalPixels);
    const int header = scaled(DESIGNED_HEADER);
    // At least one row, since the constructor's first layout runs with no plans and the height is
    // divided by this count.
    const int rows = std::max<int>(1, static_cast<int>(plans_.size()));
    // At scale 1 the rows share 145 - 14 = 131 pixels: two plans get 65 each, four get 32. The
    // remainder stays empty at the bottom.
    const int rowHeight = (height() - header) / rows;
    // A first answer from the height alone, at the unshrunk type. With a line height of 13 a row
    // needs 39 pixels, so three rows of 43 have room and four rows of 32 have not. The width may
    // still overrule it below.
    intervals_ = rowHeight >= 3 * QFontMetrics(font).height();

    // Reads intervals_ at each call, so once it is cleared the next fit measures the figures
    // alone.
    const auto shownLines = [this](analysis::StakePlan plan, std::size_t figure) {
        const QStringList& lines = lines_[at(plan)][figure];
        return intervals_ ? lines : lines.mid(0, 1);
    };
    // Each column's width in `type`, a pixel either side of the widest advance.
    const auto columnWidths = [&](const QFont& type) {
        QFont bold = type;
        bold.setBold(true);
        const QFontMetricsF plain(type), strong(bold);
        // The button's size hint depends on its font, so it has to wear the type being tried. The
        // last call made is for the type chosen, which leaves the button in it.
        ticks_->setFont(type);
        std::array<double, COLUMNS> widths{};
        widths[0] = ticks_->sizeHint().width();
        for (std::size_t figure = 0; figure < FIGURES; ++figure)
            widths[1 + figure] = plain.horizontalAdvance(headings_[figure]->lines().front());
        for (const analysis::StakePlan plan : plans_) {
            // Names are measured in bold because they are drawn in bold, which is wider.
            widths[0] =
                std::max(widths[0], strong.horizontalAdvance(names_[at(plan)]->lines().front()));
            for (std::size_t figure = 0; figure < FIGURES; ++figure)
                for (const QString& line : shownLines(plan, figure))
                    widths[1 + figure] =
                        std::max(widths[1 + figure], plain.horizontalAdvance(line));
        }
        // Rounded up before the margin is added, so that cutting to whole pixels later cannot
        // clip: 41.3 becomes 42 + 2 = 44.
        for (double& each : widths) each = std::ceil(each) + 2;
        return widths;
    };
    double gap = scaled(DESIGNED_GAP);
    const auto gaps = [&] { return gap * static_cast<double>(COLUMNS - 1); };
    std::array<double, COLUMNS> widths{};
    // The sum starts from the gaps, a double, so the widths are added without being cut to
    // integers. It reads the present gap and widths on each call.
    const auto needed = [&] { return std::accumulate(widths.begin(), widths.end(), gaps()); };
    const auto fit = [&] {
        // Both are reset because a second fit must start from the full gap and type, not from what
        // the first one shrank them to.
        gap = scaled(DESIGNED_GAP);
        font.setPixelSize(naturalPixels);
        widths = columnWidths(font);
        while (needed() > width() && font.pixelSize() > MINIMUM_NUMBER_PIXELS) {
            font.setPixelSize(font.pixelSize() - 1);
            widths = columnWidths(font);
        }
        // At the smallest type the gaps give their room first, down to a pixel: each column
        // keeps a pixel either side of its widest figure, so they still read apart.
        if (needed() > width())
            gap = std::max(1.0, gap - (needed() - width()) / static_cast<double>(COLUMNS - 1));
    };
    fit();
    // The intervals are shown only where every one of them reads whole.
    if (intervals_ && needed() > width()) {
        // Without the intervals the columns may be narrower, so the fit is repeated and can end at
        // a larger type.
        intervals_ = false;
        fit();
    }
    // Too narrow even at the smallest type: every column gives up its share, and the cells
    // end in "…" with their tooltips whole. Room over goes to the gaps.
    const double spare = width() - needed();
    // With 200 pixels for a needed 250 this is 0.8, applied to columns and gaps alike, so the row
    // ends at the widget's edge.
    const double shrink = spare < 0 ? width() / needed() : 1.0;
    // With a gap of 6 and 20 pixels to spare, each of the five gaps becomes 6 + 4 = 10.
    const double step = (gap + std::max(0.0, spare) / static_cast<double>(COLUMNS - 1)) * shrink;
    std::array<QRect, COLUMNS> columns;
    double x = 0;
    for (std::size_t column = 0; column < COLUMNS; ++column) {
        const double w = widths[column] * shrink;
        // The position is summed in fractions and rounded just for the rectangle, so rounding
        // errors do not add up from column to column.
        columns[column] = QRect(static_cast<int>(std::lround(x)), 0, static_cast<int>(w), 0);
        x += w + step;
    }
    const auto place = [&](QWidget* widget, std::size_t column, int top, int height) {
        widget->setGeometry(columns[column].left(), top, columns[column].width(), height);
    };

    QFont bold = font;
    bold.setBold(true);
    place(ticks_, 0, 0, header);
    for (std::size_t figure = 0; figure < FIGURES; ++figure) {
        headings_[figure]->setNaturalFont(font);
        place(headings_[figure], 1 + figure, 0, header);
    }
    int top = header;
    for (const analysis::StakePlan plan : plans_) {
        names_[at(plan)]->setNaturalFont(bold);
        place(names_[at(plan)], 0, top, rowHeight);
        for (std::size_t figure = 0; figure < FIGURES; ++figure) {
            FittedLabel* cell = cells_[at(plan)][figure];
            cell->setNaturalFont(font);
            const QStringList shown = shownLines(plan, figure);
            const QStringList& whole = lines_[at(plan)][figure];
            // Where the cell has no room for the interval, its tooltip has.
            cell->setWholeToolTip(shown.size() < whole.size() ? whole.join(QLatin1Char(' '))
                                                              : QString());
            cell->setLines(shown);
            place(cell, 1 + figure, top, rowHeight);
        }
        // Rows follow plans_, so hidden plans leave no empty band between those shown.
        top += rowHeight;
    }
}

}  // namespace veltrix::window
