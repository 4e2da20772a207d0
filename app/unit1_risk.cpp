// The RISK tab of TForm1: its window description, and its handlers. A study of whole sessions
// at the table runs from the table's settings on worker threads (risk_study.h); the tab shows
// the three ends of a session, the mean net result and the net result per unit staked, each
// for the system's stakes and for flat stakes, as veltrix-replay --sessions prints them, and a
// histogram of the final net results.

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <random>
#include <string>
#include <thread>
#include <variant>

#include "anchors.h"
#include "named_control.h"
#include "number_fit.h"
#include "risk_study.h"
#include "study_histogram.h"
#include "unit1.h"
#include "window_fonts.h"

using namespace veltrix::window;
namespace analysis = veltrix::analysis;

namespace {

// These words build the object names of the figure rows, such as RiskGoalLabel, RiskGoalSystem and
// RiskGoalFlat. Their order is shared with ROW_CAPTIONS, the tops and heights, and the cell
// indexes 0 to 4 in showRiskResult, so a row moved here must move in all of them.
constexpr const char* FIGURE_ROWS[TForm1::RISK_FIGURE_ROWS] = {"Goal", "Ruin", "Time", "Net",
                                                               "Percent"};
// Seen beside each row, and spoken as part of each cell's accessible name in showRiskResult.
constexpr const char* ROW_CAPTIONS[TForm1::RISK_FIGURE_ROWS] = {"goal", "ruin", "time", "mean net",
                                                                "net/turnover"};
// The figure rows' tops and heights on the page: two lines for a share and its interval, three
// for the mean net result and the ends of its interval, which may each be 14 digits long.
constexpr int FIGURE_TOPS[TForm1::RISK_FIGURE_ROWS] = {14, 40, 66, 92, 131};
// Each top is the one before plus its height: 14 + 26 = 40, 66, 92, then 92 + 39 = 131. The last
// row ends at 145, just above the histogram's top at 147, so a taller row pushes everything below
// it.
constexpr int FIGURE_HEIGHTS[TForm1::RISK_FIGURE_ROWS] = {26, 26, 26, 39, 14};
// Indexed by stake plan, system first. The first column ends at 194 + 112 = 306, four pixels short
// of the second, which ends at 422, within the histogram's right edge at 423.
constexpr int FIGURE_LEFTS[analysis::STAKE_PLANS] = {194, 310};
constexpr int FIGURE_WIDTH = 112;

const char* const HONESTY[] = {
    "Every bet here is an even-money bet that a zero loses whole, so on a fair wheel",
    "each setting loses 1/37 of what it stakes, about 2.70 %, whatever the progression.",
    "The study shows how that loss is spread: many small wins against rare large losses."};

QFont figureFont() {
    QFont font = windowFont();
    font.setPixelSize(11);
    return font;
}

QFont honestyFont() {
    QFont font = windowFont();
    font.setPixelSize(10);
    return font;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = named(new QLabel(text, parent), name, place);
    label->setFont(figureFont());
    // The place's width is a minimum: a longer text, a translated one for instance, widens the
    // label instead of being cut. The size hint depends on the font, so the font is set first.
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
    return label;
}

FittedLineEdit* field(QWidget* parent, const char* name, const QRect& place, const char* text) {
    auto* box = named(new FittedLineEdit(windowFont(), parent), name, place);
    box->setText(QString::fromLatin1(text));
    return box;
}

// The cells of veltrix-replay's rows for a setting, by the header's column names: the tab
// shows the tool's own text.
struct CsvRow {
    // Parallel lists: the cell at an index belongs to the column name at the same index.
    QStringList names, cells;
    QString operator[](const char* name) const {
        // An unknown name gives index -1, and value() answers an out-of-range index with an empty
        // string, so a renamed column shows as a blank figure, not as a crash.
        return cells.value(names.indexOf(QString::fromLatin1(name)));
    }
};

// Formats both plans through the tool's own CSV writer and cuts the text apart again. The rows
// come back indexed by plan, which relies on the writer putting out one line per plan in the order
// of the figures passed in.
std::array<CsvRow, analysis::STAKE_PLANS> csvRows(const analysis::StudyResult& result) {
    const std::array<analysis::PlanFigures, analysis::STAKE_PLANS> figures{
        result.plans[0].figures(), result.plans[1].figures()};
    // Skipping empty parts drops the empty piece that a closing newline would leave.
    const QStringList lines =
        QString::fromStdString(analysis::studyCsvRows(result.setting, figures))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Trimmed so that a line end in the header does not stick to the last column's name and make
    // its lookup fail.
    const QStringList names =
        QString::fromLatin1(analysis::STUDY_CSV_HEADER.data(),
                            static_cast<qsizetype>(analysis::STUDY_CSV_HEADER.size()))
            .trimmed()
            .split(QLatin1Char(','));
    std::array<CsvRow, analysis::STAKE_PLANS> rows;
    // Here empty parts are kept, unlike in the split into lines: a blank cell must hold its
    // position or every later column would shift. showRiskResult also reads a blank net_pct as a
    // case of its own.
    for (std::size_t plan = 0; plan < rows.size(); ++plan)
        rows[plan] = {names, lines.value(static_cast<qsizetype>(plan)).split(QLatin1Char(','))};
    return rows;
}

QString interval(const QString& low, const QString& high) {
    return low + QStringLiteral(" \u2013 ") + high;
}

// For the one share that showRiskResult works out itself: 0.25 becomes "0.2500".
QString fourDecimals(double value) {
    return QString::number(value, 'f', 4);
}

// veltrix-replay's command line for the same study; the tool has no "from here".
QString toolCommand(const analysis::StudySetup& setup) {
    if (!setup.start.prelude.empty())
        return TForm1::tr("from the open session as it stood: no veltrix-replay command");
    QString command = QStringLiteral(
                          "veltrix-replay --sessions=%1 --bankroll=%2 --goal=%3 --spins=%4 "
                          "--random --seed=%5 --progression=%6 --rid=%7")
                          .arg(setup.sessions)
                          .arg(setup.rules.bankroll)
                          .arg(setup.rules.goal)
                          .arg(setup.rules.spins)
                          .arg(setup.spins.seed())
                          .arg(setup.start.setting.progression == veltrix::Progression::IMBATTIBILE
                                   ? QStringLiteral("imbattibile")
                                   : QStringLiteral("martingala"))
                          .arg(setup.start.setting.rid);
    // Every pair switched off is an empty list, which the tool reads as none.
    QStringList pairs;
    for (std::size_t pair = 0; pair < veltrix::CHANCE_PAIRS; ++pair) {
        // The name is a string_view, so its length is passed along rather than counting on a
        // terminating zero.
        const std::string_view name = veltrix::CHANCE_FAMILY[pair].shortName;
        if (setup.start.settings.chances[pair])
            pairs.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    command += QStringLiteral(" --chances=") + pairs.join(QLatin1Char(','));
    command += QStringLiteral(" --table-max=%1").arg(setup.start.settings.tableMax);
    return command;
}

std::uint64_t freshSeed() {
    std::random_device device;
    // Two 32-bit draws make one 64-bit seed. The first is widened before the shift, since shifting
    // a 32-bit value by 32 is undefined; its low half is then zero, so the XOR simply fills in the
    // second draw.
    return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

// Builds the page and wires it up. The order matters at the end: showRiskRunning touches the
// buttons, the figure cells, the histogram and the ticker, so all of them must exist before it
// sets the idle state.
void TForm1::createRiskTab() {
    createRiskFields();
    createRiskFigures();
    riskHistogram = named(new StudyHistogram(riskTab), "RiskHistogram", {128, 147, 295, 42});
    riskHistogram->setFont(figureFont());

    riskHonesty = named(new FittedLabel(honestyFont(), riskTab), "RiskHonesty", {4, 190, 419, 36});
    QStringList honesty;
    for (const char* line : HONESTY) honesty.append(QString::fromLatin1(line));
    riskHonesty->setLines(honesty);

    riskRun_ = new RiskRun(this);
    connect(riskRun_, &RiskRun::finished, this, &TForm1::showRiskResult);
    riskTicker_ = new QTimer(this);
    // Progress is polled ten times a second while a study runs, so the cost of showing it does not
    // depend on how fast sessions finish.
    riskTicker_->setInterval(100);
    connect(riskTicker_, &QTimer::timeout, this, &TForm1::showRiskProgress);
    connect(riskRunButton, &QPushButton::clicked, this, &TForm1::riskRunClick);
    connect(riskCancelButton, &QPushButton::clicked, this, &TForm1::riskCancelClick);
    showRiskRunning(false);

    new PageScale(riskTab, tabs, {CLIENT_WIDTH, CLIENT_HEIGHT});
}

// The study's fields down the left, then "from here", RUN, Cancel and the progress bar.
void TForm1::createRiskFields() {
    struct Field {
        // A pointer to member, so that the table can be a compile-time constant and still say
        // which box of this window each row fills.
        FittedLineEdit* TForm1::*box;
        const char* name;
        const char* caption;
        const char* start;
    };
    static constexpr Field FIELDS[] = {
        {&TForm1::riskBankrollBox, "RiskBankroll", "BANKROLL", "100"},
        {&TForm1::riskGoalBox, "RiskGoal", "GOAL", "20"},
        {&TForm1::riskSpinsBox, "RiskSpins", "SPINS", "200"},
        {&TForm1::riskSessionsBox, "RiskSessions", "SESSIONS", "10000"},
        {&TForm1::riskSeedBox, "RiskSeed", "SEED", ""},
    };
    // Rows are 22 pixels apart, a 20-pixel box and a gap of 2: the tops are 2, 24, 46, 68 and 90,
    // and the next, 112, is where "from here" sits. A sixth field would need everything below
    // moved down.
    int top = 2;
    for (const Field& each : FIELDS) {
        const QByteArray label = QByteArray(each.name) + "Label";
        QLabel* text = caption(riskTab, label.constData(), QString::fromLatin1(each.caption),
                               {4, top + 3, 58, 15});
        this->*each.box = field(riskTab, each.name, {64, top, 60, 20}, each.start);
        text->setBuddy(this->*each.box);
        // Return goes straight to the handler and not through the RUN button, so it arrives even
        // while that button is disabled; riskRunClick has its own test for a running study.
        connect(this->*each.box, &QLineEdit::returnPressed, this, &TForm1::riskRunClick);
        top += 22;
    }
    riskSeedBox->setPlaceholderText(tr("any"));
    riskSeedBox->setToolTip(
        tr("The same seed gives the same study, here and in veltrix-replay; "
           "empty draws a new one each run"));
    riskFromHereBox =
        named(new QCheckBox(tr("from here"), riskTab), "RiskFromHere", {4, 112, 120, 20});
    riskFromHereBox->setToolTip(
        tr("Every session starts where the open session stands, its pending bets first"));
    riskRunButton = named(new QPushButton(tr("RUN"), riskTab), "RiskRun", {4, 134, 58, 22});
    riskCancelButton =
        named(new QPushButton(tr("Cancel"), riskTab), "RiskCancel", {66, 134, 58, 22});
    riskProgress = named(new QProgressBar(riskTab), "RiskProgress", {4, 160, 120, 26});
    riskProgress->setFont(figureFont());
    // A range of 0 to 0 would turn the bar into a moving busy indicator, so the idle bar gets 0 to
    // 1 with the value at 0.
    riskProgress->setRange(0, 1);
    riskProgress->setValue(0);
    riskProgress->setAlignment(Qt::AlignCenter);
    riskProgress->setFormat(tr("no study yet"));
}

// What the study found: a column per stake plan, a row per figure, as veltrix-replay prints
// them; the headings in the histogram's colours are its legend.
void TForm1::createRiskFigures() {
    // In the order of the stake plans, since the loop below picks the colour by plan index.
    const QColor headingColours[] = {StudyHistogram::SYSTEM_COLOUR, StudyHistogram::FLAT_COLOUR};
    for (std::size_t plan = 0; plan < analysis::STAKE_PLANS; ++plan) {
        const std::string_view word = analysis::planName(static_cast<analysis::StakePlan>(plan));
        const QByteArray name = "RiskPlan" + QByteArray::number(static_cast<int>(plan) + 1);
        QLabel* heading =
            caption(riskTab, name.constData(),
                    QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())),
                    {FIGURE_LEFTS[plan], 0, FIGURE_WIDTH, 14});
        QPalette colours = heading->palette();
        colours.setColor(QPalette::WindowText, headingColours[plan]);
        heading->setPalette(colours);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    for (std::size_t row = 0; row < RISK_FIGURE_ROWS; ++row) {
        const QByteArray label = QByteArray("Risk") + FIGURE_ROWS[row] + "Label";
        caption(riskTab, label.constData(), QString::fromLatin1(ROW_CAPTIONS[row]),
                {128, FIGURE_TOPS[row], 64, 14});
        for (std::size_t plan = 0; plan < analysis::STAKE_PLANS; ++plan) {
            const QByteArray name =
                QByteArray("Risk") + FIGURE_ROWS[row] + (plan == 0 ? "System" : "Flat");
            auto* cell =
                named(new FittedLabel(figureFont(), riskTab), name.constData(),
                      {FIGURE_LEFTS[plan], FIGURE_TOPS[row], FIGURE_WIDTH, FIGURE_HEIGHTS[row]});
            cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            cell->setLines({QStringLiteral("-")});
            // Plan first, then row: showRiskResult takes one plan's cells and fills them by row
            // index.
            riskFigures_[plan][row] = cell;
        }
    }
}

// Needs createRiskTab to have run, since that is where riskRun_ is made.
bool TForm1::riskRunning() const {
    return riskRun_->running();
}

void TForm1::riskRunClick() {
    if (riskRun_->running()) return;
    const RiskFields fields{riskBankrollBox->text(), riskGoalBox->text(),
                            riskSpinsBox->text(),    riskSessionsBox->text(),
                            riskSeedBox->text(),     riskFromHereBox->isChecked()};
    // Gives either a complete setup or the error to show; on an error nothing on the tab has
    // changed yet. A fresh seed is drawn on every click and handed over for the case of an empty
    // seed box.
    auto read = readRiskFields(fields, *table_, freshSeed());
    if (const auto* error = std::get_if<RiskFieldError>(&read)) {
        showMessage(error->text());
        return;
    }
    analysis::StudySetup setup = std::get<analysis::StudySetup>(std::move(read));
    // The command and the seed are taken from the setup now, because start() below is given the
    // setup by move.
    riskProgress->setToolTip(toolCommand(setup));
    riskSeedUsed_ = setup.spins.seed();
    riskProgress->setRange(0, static_cast<int>(setup.sessions));
    riskProgress->setValue(0);
    riskProgress->setFormat(tr("%v of %m"));
    // hardware_concurrency() may return 0 when the count is unknown; the study then runs on one
    // worker.
    riskRun_->start(std::move(setup), std::max(1U, std::thread::hardware_concurrency()));
    showRiskRunning(true);
}

// Only asks the run to stop. The tab returns to its idle state in showRiskResult, when the run
// reports finished with no result and no error.
void TForm1::riskCancelClick() {
    riskRun_->cancel();
}

void TForm1::showRiskRunning(bool running) {
    riskRunButton->setEnabled(!running);
    riskCancelButton->setEnabled(running);
    // The figures of the study before stay in view, greyed, until the new one replaces them.
    for (const auto& cells : riskFigures_)
        for (FittedLabel* cell : cells) cell->setEnabled(!running);
    riskHistogram->setEnabled(!running);
    if (running) {
        riskTicker_->start();
    } else {
        riskTicker_->stop();
    }
}

void TForm1::showRiskProgress() {
    riskProgress->setValue(static_cast<int>(riskRun_->done()));
}

void TForm1::showRiskResult(std::shared_ptr<const analysis::StudyResult> result,
                            const QString& error) {
    // Read before the buttons switch, because Qt takes the focus away from a widget that is
    // disabled. RUN can take it only once it is enabled again, hence the order of these three
    // lines.
    const bool focusWasOnCancel = riskCancelButton->hasFocus();
    showRiskRunning(false);
    if (focusWasOnCancel) riskRunButton->setFocus(Qt::OtherFocusReason);
    // No result means cancelled when the error is empty, failed otherwise. Either way the figures,
    // the histogram and riskResult_ keep the study before, already enabled again by
    // showRiskRunning.
    if (!result) {
        riskProgress->setValue(riskProgress->minimum());
        riskProgress->setFormat(error.isEmpty() ? tr("cancelled") : tr("failed"));
        if (!error.isEmpty()) showMessage(error);
        return;
    }
    riskResult_ = std::move(result);
    const analysis::StudyResult& study = *riskResult_;
    riskProgress->setValue(riskProgress->maximum());
    // Shows the seed even when it was drawn at random, so the player can type it in and repeat the
    // study.
    riskProgress->setFormat(tr("seed %1").arg(riskSeedUsed_));

    const auto rows = csvRows(study);
    for (std::size_t plan = 0; plan < analysis::STAKE_PLANS; ++plan) {
        const CsvRow& row = rows[plan];
        const auto cells = riskFigures_[plan];
        cells[0]->setLines({row["p_goal"], interval(row["p_goal_low"], row["p_goal_high"])});
        cells[1]->setLines({row["p_ruin"], interval(row["p_ruin_low"], row["p_ruin_high"])});
        // This row is not read from the CSV cells: its share is the count of sessions that ended
        // on TIME over the plan's sessions, with a Wilson interval.
        const analysis::Proportion time = analysis::wilsonInterval(
            study.plans[plan].ended(analysis::SessionEnd::TIME), study.plans[plan].sessions());
        cells[2]->setLines(
            {fourDecimals(time.p), interval(fourDecimals(time.low), fourDecimals(time.high))});
        cells[3]->setLines({row["mean_net"], row["mean_net_low"] + QStringLiteral(" \u2013"),
                            row["mean_net_high"]});
        const QString percent = row["net_pct"];
        cells[4]->setLines(
            {percent.isEmpty() ? tr("nothing staked") : percent + QStringLiteral(" %")});
        // A screen reader hears each figure with what it is.
        for (std::size_t figure = 0; figure < RISK_FIGURE_ROWS; ++figure) {
            // Read back from the cell, so it must follow the setLines calls above. The three texts
            // go in with one arg() call, which substitutes in a single pass, so a percent sign in
            // a figure is not taken for a marker.
            cells[figure]->setAccessibleName(
                QStringLiteral("%1 %2: %3")
                    .arg(QString::fromLatin1(ROW_CAPTIONS[figure]),
                         plan == 0 ? QStringLiteral("system") : QStringLiteral("flat"),
                         cells[figure]->lines().join(QLatin1Char(' '))));
        }
    }
    // The histogram gets a plain pointer; riskResult_ is what keeps the study alive after this
    // call returns.
    riskHistogram->setStudy(riskResult_.get());
}
