#include "risk/risk_page.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "controls/designed_controls.h"
#include "controls/fitted_label.h"
#include "controls/fitted_line_edit.h"
#include "controls/fitted_progress_bar.h"
#include "controls/fitted_text.h"
#include "controls/page_scale.h"
#include "controls/qt_strings.h"
#include "figure_text.h"
#include "look/fonts.h"
#include "look/palette.h"
#include "risk/plan_ticks.h"
#include "risk/risk_run.h"
#include "risk/study_histogram.h"
#include "study_command.h"
#include "study_rules.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;

namespace {

constexpr const char* FIGURE_NAMES[RiskPage::FIGURE_ROWS] = {"Goal", "Ruin", "Time", "Net",
                                                             "Percent"};
constexpr const char* ROW_CAPTIONS[RiskPage::FIGURE_ROWS] = {"goal", "ruin", "time", "mean net",
                                                             "net/turnover"};
// The figure rows' tops and heights on the page: two lines for a share and its interval, three
// for the mean net result when its interval does not fit one line (each end may be 14 digits).
constexpr int FIGURE_TOPS[RiskPage::FIGURE_ROWS] = {14, 40, 66, 92, 131};
constexpr int FIGURE_HEIGHTS[RiskPage::FIGURE_ROWS] = {26, 26, 26, 39, 14};
// The system's column, and beside it the column of the plan shown: each plan has its own
// cells there, shown one plan at a time.
constexpr int SYSTEM_LEFT = 194;
constexpr int BESIDE_LEFT = 310;
constexpr int FIGURE_WIDTH = 112;
constexpr int STEP_WIDTH = 14;  // each arrow at the end of the heading beside the system
static_assert(palette::PLANS.size() == analysis::STAKE_PLANS);

int figureLeft(analysis::StakePlan plan) {
    return plan == analysis::StakePlan::SYSTEM ? SYSTEM_LEFT : BESIDE_LEFT;
}

const char* const HONESTY[] = {
    "Every bet here is an even-money bet that a zero loses whole, so on a fair wheel",
    "each setting loses 1/37 of what it stakes, about 2.70 %, whatever the progression.",
    "The study shows how that loss is spread: many small wins against rare large losses."};

QString between(const QString& low, const QString& high) {
    return low + QStringLiteral(" \u2013 ") + high;
}

std::uint64_t freshSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

// Full-width and other compatibility digits read as the digits they stand for, and show in a
// face the window has.
void foldDigits(FittedLineEdit* box) {
    const QString folded = box->text().normalized(QString::NormalizationForm_KC);
    if (folded == box->text()) return;
    const int cursor = box->cursorPosition();
    box->setText(folded);
    box->setCursorPosition(std::min(cursor, static_cast<int>(folded.size())));
}

}  // namespace

RiskPage::RiskPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table)
    : SessionPage(clientArea), table_(&table) {
    setObjectName(QStringLiteral("TabSheet5"));
    createFields();
    createFigures();
    histogram_ = named(new StudyHistogram(this), "RiskHistogram", {128, 147, 295, 42});
    histogram_->setFont(studyFigureFont());
    showBeside();

    honesty_ = named(new FittedLabel(studyNoteFont(), this), "RiskHonesty", {4, 190, 419, 36});
    QStringList honesty;
    for (const char* line : HONESTY) honesty.append(QString::fromLatin1(line));
    honesty_->setLines(honesty);

    run_ = new RiskRun(this);
    connect(run_, &RiskRun::finished, this, &RiskPage::showResult);
    ticker_ = new QTimer(this);
    ticker_->setInterval(100);
    connect(ticker_, &QTimer::timeout, this, &RiskPage::showProgress);
    connect(runButton_, &QPushButton::clicked, this, &RiskPage::runClick);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { run_->cancel(); });
    showRunning(false);

    new PageScale(this, clientArea, designedClientArea);
    nameControls();
}

// The study's fields down the left, then "from here", RUN, Cancel and the progress bar.
void RiskPage::createFields() {
    struct Field {
        FittedLineEdit* RiskPage::*box;
        const char* name;
        const char* caption;
    };
    static constexpr Field FIELDS[] = {
        {&RiskPage::bankrollBox_, "RiskBankroll", "BANKROLL"},
        {&RiskPage::goalBox_, "RiskGoal", "GOAL"},
        {&RiskPage::spinsBox_, "RiskSpins", "SPINS"},
        {&RiskPage::sessionsBox_, "RiskSessions", "SESSIONS"},
        {&RiskPage::seedBox_, "RiskSeed", "SEED"},
    };
    const analysis::SessionRules defaults;
    const QString starts[] = {QString::number(defaults.bankroll), QString::number(defaults.goal),
                              QString::number(defaults.spins),
                              QString::number(analysis::DEFAULT_SESSIONS), QString()};
    const QFont captionFont = studyFigureFont();
    int top = 2;
    for (std::size_t i = 0; i < std::size(FIELDS); ++i) {
        const Field& each = FIELDS[i];
        const QByteArray label = QByteArray(each.name) + "Label";
        QLabel* text = caption(this, label.constData(), QString::fromLatin1(each.caption),
                               {1, top + 3, 56, 15}, &captionFont);
        FittedLineEdit* box =
            named(new FittedLineEdit(windowFont(), this), each.name, {61, top, 65, 20});
        box->setText(starts[i]);
        this->*each.box = box;
        text->setBuddy(box);
        connect(box, &QLineEdit::returnPressed, this, &RiskPage::runClick);
        connect(box, &QLineEdit::textEdited, this, [box] { foldDigits(box); });
        top += 22;
    }
    seedBox_->setPlaceholderText(tr("any"));
    seedBox_->setToolTip(
        tr("The same seed gives the same study, here and in veltrix-replay; "
           "empty draws a new one each run"));
    fromHereBox_ = named(new QCheckBox(tr("from here"), this), "RiskFromHere", {4, 112, 120, 20});
    fromHereBox_->setToolTip(
        tr("Every session starts where the open session stands, its pending bets first"));
    runButton_ = named(new QPushButton(tr("RUN"), this), "RiskRun", {4, 134, 58, 22});
    cancelButton_ = named(new QPushButton(tr("Cancel"), this), "RiskCancel", {66, 134, 58, 22});
    progress_ = named(new FittedProgressBar(this), "RiskProgress", {4, 160, 120, 26});
    progress_->setFont(studyFigureFont());
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setFormats(tr("no study yet"), {});
}

// What the study found: the system's column and the plan beside it, a row per figure, as
// veltrix-replay prints them; the headings in the histogram's colours are its legend.
void RiskPage::createFigures() {
    const QFont figureFont = studyFigureFont();
    QFont bold = figureFont;
    bold.setBold(true);
    QLabel* systemHeading =
        caption(this, "RiskPlan1", latin1(analysis::planName(analysis::StakePlan::SYSTEM)),
                {SYSTEM_LEFT, 0, FIGURE_WIDTH, 14}, &bold);
    setColour(systemHeading, QPalette::WindowText, palette::SYSTEM_PLAN);

    ticks_ = named(new PlanTicks(this), "RiskPlans", {128, 0, 62, 14});
    ticks_->setFont(figureFont);
    connect(ticks_, &PlanTicks::changed, this, [this] {
        if (!result_) showBeside();  // before a study, the column follows the ticks
    });
    const auto stepButton = [&](const char* name, Qt::ArrowType arrow, int left, int step,
                                const QString& words) {
        auto* button = named(new QToolButton(this), name, {left, 0, STEP_WIDTH, 14});
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setToolTip(words);
        button->setAccessibleName(words);
        connect(button, &QToolButton::clicked, this, [this, step] { stepBeside(step); });
        return button;
    };
    // The heading over its figures, as the system's; the arrows at the column's end.
    besideHeading_ =
        named(new QLabel(this), "RiskPlan2", {BESIDE_LEFT, 0, FIGURE_WIDTH - 2 * STEP_WIDTH, 14});
    besideHeading_->setFont(bold);
    backButton_ = stepButton("RiskPlanBack", Qt::LeftArrow,
                             BESIDE_LEFT + FIGURE_WIDTH - 2 * STEP_WIDTH, -1, tr("plan before"));
    nextButton_ = stepButton("RiskPlanNext", Qt::RightArrow,
                             BESIDE_LEFT + FIGURE_WIDTH - STEP_WIDTH, 1, tr("next plan"));

    for (std::size_t row = 0; row < FIGURE_ROWS; ++row) {
        const QByteArray label = QByteArray("Risk") + FIGURE_NAMES[row] + "Label";
        caption(this, label.constData(), QString::fromLatin1(ROW_CAPTIONS[row]),
                {128, FIGURE_TOPS[row], 64, 14}, &figureFont);
        for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
            const QString name =
                QStringLiteral("Risk") + QLatin1String(FIGURE_NAMES[row]) + planObjectWord(plan);
            auto* cell =
                named(new FittedLabel(figureFont, this), name.toLatin1().constData(),
                      {figureLeft(plan), FIGURE_TOPS[row], FIGURE_WIDTH, FIGURE_HEIGHTS[row]});
            cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            cell->setLines({QStringLiteral("-")});
            figures_[static_cast<std::size_t>(plan)][row] = cell;
        }
    }
}

// Each field by what it holds, as the message naming a refused one says it.
void RiskPage::nameControls() {
    const std::pair<QWidget*, QString> names[] = {{bankrollBox_, tr("bankroll")},
                                                  {goalBox_, tr("goal")},
                                                  {spinsBox_, tr("spins per session")},
                                                  {sessionsBox_, tr("sessions")},
                                                  {seedBox_, tr("seed")},
                                                  {progress_, tr("study progress")},
                                                  {histogram_, tr("final net results")},
                                                  {honesty_, tr("what the study shows")}};
    for (const auto& [control, name] : names) control->setAccessibleName(name);
    honesty_->setAccessibleDescription(honesty_->lines().join(QLatin1Char(' ')));
}

void RiskPage::setTable(const Table* table) {
    table_ = table;
}

std::vector<QWidget*> RiskPage::tabChain() const {
    return {bankrollBox_, goalBox_,      spinsBox_, sessionsBox_, seedBox_,    fromHereBox_,
            runButton_,   cancelButton_, ticks_,    backButton_,  nextButton_, histogram_};
}

QWidget* RiskPage::firstFocus() const {
    return bankrollBox_;
}

void RiskPage::setSeed(std::uint64_t seed) {
    seedBox_->setText(QString::number(seed));
}

bool RiskPage::running() const {
    return run_->running();
}

// The study the fields ask for, on the session's settings (progression, track bar, chances and
// table maximum) and, "from here", from where the session stands (its log as the prelude).
void RiskPage::runClick() {
    if (run_->running()) return;
    const analysis::StudyFieldsText typed{
        bankrollBox_->text().toStdString(), goalBox_->text().toStdString(),
        spinsBox_->text().toStdString(), sessionsBox_->text().toStdString(),
        seedBox_->text().toStdString()};
    const auto read = analysis::readStudyFields(typed);
    if (const auto* error = std::get_if<analysis::FieldError>(&read)) {
        emit problem(utf8(error->text()));
        return;
    }
    const auto& fields = std::get<analysis::StudyFields>(read);
    analysis::StudySetup setup;
    setup.rules = fields.rules;
    setup.sessions = fields.sessions;
    setup.spins = analysis::StudySpins::random(fields.seed.value_or(freshSeed()));
    setup.start.setting = {table_->progression(), table_->settings().rid};
    setup.start.settings = table_->settings();
    if (fromHereBox_->isChecked()) setup.start.prelude = table_->log();
    setup.plans = ticks_->plans();

    const std::optional<std::string> command = analysis::studyCommandLine(setup);
    progress_->setToolTip(command
                              ? utf8(*command)
                              : tr("from the open session as it stood: no veltrix-replay command"));
    seedUsed_ = setup.spins.seed();
    progress_->setRange(0, static_cast<int>(setup.sessions));
    progress_->setValue(0);
    progress_->setFormats(tr("%v of %m"), {});
    run_->start(std::move(setup), std::max(1U, std::thread::hardware_concurrency()));
    showRunning(true);
}

void RiskPage::showRunning(bool running) {
    runButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    // The figures of the study before stay in view, greyed, until the new one replaces them.
    for (const auto& cells : figures_)
        for (FittedLabel* cell : cells) cell->setEnabled(!running);
    histogram_->setEnabled(!running);
    if (running) {
        ticker_->start();
    } else {
        ticker_->stop();
    }
}

void RiskPage::showProgress() {
    progress_->setValue(static_cast<int>(run_->done()));
}

void RiskPage::showResult(std::shared_ptr<const analysis::StudyResult> result,
                          const QString& error) {
    const bool focusWasOnCancel = cancelButton_->hasFocus();
    showRunning(false);
    if (focusWasOnCancel) runButton_->setFocus(Qt::OtherFocusReason);
    if (!result) {
        progress_->setValue(progress_->minimum());
        progress_->setFormats(error.isEmpty() ? tr("cancelled") : tr("failed"), {});
        if (!error.isEmpty()) emit problem(error);
        return;
    }
    result_ = std::move(result);
    progress_->setValue(progress_->maximum());
    progress_->setFormats(tr("seed %1").arg(seedUsed_), QString::number(seedUsed_));
    showFigures(*result_);
    showBeside();
}

std::vector<analysis::StakePlan> RiskPage::besidePlans() const {
    std::vector<analysis::StakePlan> plans = result_ ? result_->order : ticks_->plans();
    std::erase(plans, analysis::StakePlan::SYSTEM);
    return plans;
}

void RiskPage::stepBeside(int step) {
    const std::vector<analysis::StakePlan> plans = besidePlans();
    if (plans.empty()) return;
    const auto at = beside_ ? std::ranges::find(plans, *beside_) : plans.end();
    const auto count = static_cast<std::ptrdiff_t>(plans.size());
    const std::ptrdiff_t from = at == plans.end() ? 0 : at - plans.begin();
    beside_ = plans[static_cast<std::size_t>((from + step + count) % count)];
    showBeside();
}

// The column of the plan beside the system, its heading in its colour, and the histogram of
// the two; the plan stays when the next study runs it too.
void RiskPage::showBeside() {
    const std::vector<analysis::StakePlan> plans = besidePlans();
    if (!beside_ || std::ranges::find(plans, *beside_) == plans.end())
        beside_ = plans.empty() ? std::nullopt : std::optional(plans.front());
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        if (plan == analysis::StakePlan::SYSTEM) continue;
        for (FittedLabel* cell : figures_[static_cast<std::size_t>(plan)])
            cell->setVisible(plan == beside_);
    }
    besideHeading_->setText(beside_ ? latin1(analysis::planName(*beside_)) : tr("none"));
    setColour(besideHeading_, QPalette::WindowText,
              beside_ ? palette::PLANS[static_cast<std::size_t>(*beside_)] : palette::QUIET_TEXT);
    besideHeading_->setToolTip(beside_
                                   ? tr("The plan shown beside the system")
                                   : tr("Tick the plans to show beside the system under PLANS"));
    besideHeading_->setAccessibleName(besideHeading_->text());
    for (QToolButton* button : {backButton_, nextButton_}) button->setEnabled(plans.size() > 1);
    histogram_->setStudy(result_.get(), beside_);
    if (result_) showHonesty(*result_);
}

// What every study shows; or, where the law of the game says a plan's sampled mean is too kind,
// that warning in its place, in the tool's words: for a screen reader each plan's whole, on the
// page one warning for the two plans shown, their means in the same order, in two lines that
// read at the page's size.
void RiskPage::showHonesty(const analysis::StudyResult& study) {
    QStringList every, names, means;
    for (const analysis::StakePlan plan : study.order) {
        const analysis::PlanFigures figures = study.of(plan).figures();
        const std::optional<std::string> warning = analysis::lawWarning(figures);
        if (!warning) continue;
        const QString name = latin1(analysis::planName(plan));
        every << name + QStringLiteral(": ") + utf8(*warning);
        if (plan != analysis::StakePlan::SYSTEM && plan != beside_) continue;
        names << name;
        means << utf8(analysis::fixedText(figures.lawMeanNet, 2));
    }
    QStringList lines;
    if (names.isEmpty()) {
        for (const char* line : HONESTY) lines.append(QString::fromLatin1(line));
    } else {
        const QString text =
            names.join(QStringLiteral(", ")) + QStringLiteral(": ") +
            utf8(analysis::lawWarningText(means.join(QStringLiteral(", ")).toStdString()));
        const qsizetype cut = text.indexOf(QStringLiteral(" by the law"));
        lines << text.left(cut) << text.mid(cut + 1);
    }
    honesty_->setLines(lines);
    honesty_->setAccessibleDescription((every.isEmpty() ? lines : every).join(QLatin1Char(' ')));
}

// The figures as veltrix-replay prints them, from the same texts; a plan the study did not run
// shows none.
void RiskPage::showFigures(const analysis::StudyResult& study) {
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        const auto& cells = figures_[static_cast<std::size_t>(plan)];
        const QString word = latin1(analysis::planName(plan));
        if (std::ranges::find(study.order, plan) == study.order.end()) {
            for (std::size_t figure = 0; figure < FIGURE_ROWS; ++figure) {
                cells[figure]->setLines({QStringLiteral("-")});
                cells[figure]->setAccessibleName(
                    QStringLiteral("%1 %2: -")
                        .arg(QString::fromLatin1(ROW_CAPTIONS[figure]), word));
            }
            continue;
        }
        const analysis::PlanFigureTexts row = analysis::figureTexts(study.of(plan).figures());
        cells[0]->setLines({utf8(row.pGoal), between(utf8(row.pGoalLow), utf8(row.pGoalHigh))});
        cells[1]->setLines({utf8(row.pRuin), between(utf8(row.pRuinLow), utf8(row.pRuinHigh))});
        cells[2]->setLines({utf8(row.pTime), between(utf8(row.pTimeLow), utf8(row.pTimeHigh))});
        // The interval on one line where it fits whole at the figures' size, else an end a line.
        const QString low = utf8(row.meanNetLow), high = utf8(row.meanNetHigh);
        const QString oneLine = between(low, high);
        if (fitsRoom(QFontMetricsF(cells[3]->naturalFont()), oneLine,
                     cells[3]->contentsRect().width())) {
            cells[3]->setLines({utf8(row.meanNet), oneLine});
        } else {
            cells[3]->setLines({utf8(row.meanNet), low + QStringLiteral(" \u2013"), high});
        }
        cells[4]->setLines({row.netPercent.empty() ? tr("nothing staked")
                                                   : utf8(row.netPercent) + QStringLiteral(" %")});
        // A screen reader hears each figure with what it is.
        for (std::size_t figure = 0; figure < FIGURE_ROWS; ++figure) {
            cells[figure]->setAccessibleName(
                QStringLiteral("%1 %2: %3")
                    .arg(QString::fromLatin1(ROW_CAPTIONS[figure]), word,
                         cells[figure]->lines().join(QLatin1Char(' '))));
        }
    }
}

}  // namespace veltrix::window
