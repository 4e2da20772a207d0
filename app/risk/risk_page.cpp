/*
 * Turns the fields, the ticked plans and the session's state into a study, has RiskRun carry it
 * out and shows the result. RUN, or Return in a field, leads to runClick; while the study runs, a
 * timer polls how many sessions are done, and the finished signal brings showResult. A result is
 * kept and passed on by showPlans to the table, the histogram and the note. Until the first result
 * the rows follow the ticks; from then on they follow the kept study, which a cancelled or failed
 * run leaves in place.
 */
#include "risk/risk_page.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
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
#include "risk/plan_figures_table.h"
#include "risk/plan_ticks.h"
#include "risk/risk_run.h"
#include "risk/study_histogram.h"
#include "settings/settings_store.h"
#include "study_command.h"
#include "study_rules.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;

namespace {

// The number of lines here is also the most that a warning shown in their place may take.
const char* const HONESTY[] = {
    "Every bet here is an even-money bet that a zero loses whole, so on a fair wheel",
    "each setting loses 1/37 of what it stakes, about 2.70 %, whatever the progression.",
    "The study shows how that loss is spread: many small wins against rare large losses."};

std::uint64_t freshSeed() {
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves. The first is widened before the shift,
    // since shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{device()} << 32) ^ device();
}

// Full-width and other compatibility digits read as the digits they stand for, and show in a
// face the window has.
void foldDigits(FittedLineEdit* box) {
    const QString folded = box->text().normalized(QString::NormalizationForm_KC);
    // Leaves the box alone when there is nothing to fold, so ordinary typing does not reset its
    // text and cursor.
    if (folded == box->text()) return;
    // setText moves the cursor to the end, so its place is saved first. Folding can change the
    // length, hence the bound.
    const int cursor = box->cursorPosition();
    box->setText(folded);
    box->setCursorPosition(std::min(cursor, static_cast<int>(folded.size())));
}

// The text in `count` lines broken between words, the longest as short as it can be: the note
// has room for as many lines as the page's own, and the means of many plans read whole only
// when no line takes more than its share.
QStringList balancedLines(const QString& text, std::size_t count) {
    // Length is counted in characters, not pixels. For "aa bb cccc" in two lines, a break after
    // "aa" gives a longest line of 7 and one after "bb" gives 5, so the lines become "aa bb" and
    // "cccc".
    const QStringList words = text.split(QLatin1Char(' '));
    const auto lineOf = [&](qsizetype first, qsizetype end) {
        return words.mid(first, end - first).join(QLatin1Char(' '));
    };
    // The shortest longest line of words[first..] in `lines` lines, and where the first ends.
    QHash<QPair<qsizetype, std::size_t>, QPair<qsizetype, qsizetype>> best;
    std::function<qsizetype(qsizetype, std::size_t)> longest = [&](qsizetype first,
                                                                   std::size_t lines) {
        // The last line takes all the words left. Nothing is recorded for it, so the loop below
        // asks for breaks only while more than one line is left.
        if (lines == 1) return lineOf(first, words.size()).size();
        const auto key = qMakePair(first, lines);
        if (const auto known = best.constFind(key); known != best.constEnd()) return known->first;
        // Starts from the choice of no break at all, which stands if no split is shorter. The text
        // may thus take fewer lines than `count`.
        QPair<qsizetype, qsizetype> choice{lineOf(first, words.size()).size(), words.size()};
        for (qsizetype end = first + 1; end < words.size(); ++end) {
            const qsizetype worst = std::max(lineOf(first, end).size(), longest(end, lines - 1));
            // A strict comparison, so the earliest of several equally good breaks is kept.
            if (worst < choice.first) choice = {worst, end};
        }
        // The record saves working out the same tail again, and the loop below reads the chosen
        // breaks from it.
        best.insert(key, choice);
        return choice.first;
    };
    QStringList lines;
    qsizetype first = 0;
    for (std::size_t left = count; left > 1 && first < words.size(); --left) {
        // Called for its entry in `best`, which the next line reads. Without the entry the end
        // would read as 0.
        longest(first, left);
        const qsizetype end = best.value(qMakePair(first, left)).second;
        lines << lineOf(first, end);
        first = end;
    }
    // Nothing is left here when an earlier choice already took all the words.
    if (first < words.size()) lines << lineOf(first, words.size());
    return lines;
}

}  // namespace

RiskPage::RiskPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table)
    : SessionPage(clientArea), table_(&table) {
    setObjectName(QStringLiteral("TabSheet5"));
    createFields();
    figures_ = named(new PlanFiguresTable(this), "RiskFigures",
                     {128, 0, PlanFiguresTable::DESIGNED_WIDTH, PlanFiguresTable::DESIGNED_HEIGHT});
    figures_->setFont(studyFigureFont());
    connect(figures_->ticks(), &PlanTicks::changed, this, [this] {
        // Once there is a result, a tick changes the next run and not the rows, which must match
        // the figures on show.
        if (!result_) showPlans();  // before a study, the rows follow the ticks
    });
    histogram_ = named(new StudyHistogram(this), "RiskHistogram", {128, 147, 295, 42});
    histogram_->setFont(studyFigureFont());
    // Needs both the table and the histogram, so it comes after they are made.
    showPlans();

    honesty_ = named(new FittedLabel(studyNoteFont(), this), "RiskHonesty", {4, 190, 419, 36});
    QStringList honesty;
    for (const char* line : HONESTY) honesty.append(QString::fromLatin1(line));
    honesty_->setLines(honesty);

    run_ = new RiskRun(this);
    connect(run_, &RiskRun::finished, this, &RiskPage::showResult);
    ticker_ = new QTimer(this);
    // The progress is read ten times a second while a study runs.
    ticker_->setInterval(100);
    connect(ticker_, &QTimer::timeout, this, &RiskPage::showProgress);
    connect(runButton_, &QPushButton::clicked, this, &RiskPage::runClick);
    // Asks the run to stop and changes nothing on the page. The buttons change back in showResult,
    // when the run reports that it has finished.
    connect(cancelButton_, &QPushButton::clicked, this, [this] { run_->cancel(); });
    // Sets the idle state, and touches both buttons, the table, the histogram and the timer, so
    // all of them must exist by now.
    showRunning(false);

    new PageScale(this, clientArea, designedClientArea);
    nameControls();
}

// The study's fields down the left, then "from here", RUN, Cancel and the progress bar.
void RiskPage::createFields() {
    // The pointer to member lets one loop make each box and store it in its own field.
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
    // In the order of FIELDS, as both are read by the same index. The seed starts empty.
    const QString starts[] = {QString::number(defaults.bankroll), QString::number(defaults.goal),
                              QString::number(defaults.spins),
                              QString::number(analysis::DEFAULT_SESSIONS), QString()};
    // The captions in the narrow face give the boxes room for a 13-digit bankroll.
    const QFont captionFont = narrowOf(studyFigureFont());
    // The boxes are 20 high and 22 apart, at 2, 24, 46, 68 and 90. The next step would be 112,
    // where "from here" stands.
    int top = 2;
    for (std::size_t i = 0; i < std::size(FIELDS); ++i) {
        const Field& each = FIELDS[i];
        const QByteArray label = QByteArray(each.name) + "Label";
        QLabel* text = caption(this, label.constData(), QString::fromLatin1(each.caption),
                               {1, top + 3, 46, 15}, &captionFont);
        FittedLineEdit* box =
            named(new FittedLineEdit(windowFont(), this), each.name, {51, top, 75, 20});
        box->setText(starts[i]);
        this->*each.box = box;
        text->setBuddy(box);
        connect(box, &QLineEdit::returnPressed, this, &RiskPage::runClick);
        // textEdited reports the player's typing but not setText, so the folding does not call
        // itself.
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
    // A range of 0 to 0 would make the bar show a busy animation, so an idle bar has one step.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setFormats(tr("no study yet"), {});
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
    // The lines are joined into one text to be read out in a single go. showHonesty sets it again
    // with each result.
    honesty_->setAccessibleDescription(honesty_->lines().join(QLatin1Char(' ')));
}

void RiskPage::setTable(const Table* table) {
    // The page does not own the table. It reads it when a study starts, so a new one needs no
    // redrawing here, but it must be alive at that moment.
    table_ = table;
}

std::array<std::pair<FittedLineEdit*, analysis::StudyField>, analysis::STUDY_FIELDS>
RiskPage::studyBoxes() const {
    // The one place that ties each box to its study field. Restoring and saving both walk it, so a
    // field added here is covered by both.
    return {{{bankrollBox_, analysis::StudyField::BANKROLL},
             {goalBox_, analysis::StudyField::GOAL},
             {spinsBox_, analysis::StudyField::SPINS},
             {sessionsBox_, analysis::StudyField::SESSIONS},
             {seedBox_, analysis::StudyField::SEED}}};
}

namespace {

QString settingKey(analysis::StudyField field) {
    // The key is built from the field's name in the study rules, so renaming the field there would
    // leave its saved value unread.
    return QStringLiteral("risk/") + latin1(analysis::rangeOf(field).name);
}

QString tickKey(analysis::StakePlan plan) {
    return QStringLiteral("risk/plans/") + latin1(analysis::planName(plan));
}

const QString FROM_HERE_KEY = QStringLiteral("risk/fromHere");

}  // namespace

// A field keeps what a study would take from it, in the field's own range; a field the player
// left empty or wrong starts from its default next time.
void RiskPage::restoreSettings(const SettingsStore& settings) {
    for (const auto& [box, field] : studyBoxes()) {
        const analysis::FieldRange& range = analysis::rangeOf(field);
        // When no usable value comes back, the box keeps the default that createFields gave it.
        if (const auto value = settings.number(settingKey(field), range.low, range.high))
            box->setText(QString::number(*value));
    }
    if (const auto fromHere = settings.flag(FROM_HERE_KEY)) fromHereBox_->setChecked(*fromHere);
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        if (figures_->ticks()->tick(plan) == nullptr) continue;  // the system always runs
        // A tick that changes here emits changed as a click would, so before any study the rows
        // follow the restored ticks.
        if (const auto ticked = settings.flag(tickKey(plan)))
            figures_->ticks()->setTicked(plan, *ticked);
    }
}

void RiskPage::saveSettings(SettingsStore& settings) const {
    for (const auto& [box, field] : studyBoxes()) {
        const auto read = analysis::parseStudyField(field, box->text().toStdString());
        if (const auto* value = std::get_if<std::uint64_t>(&read)) {
            settings.setNumber(settingKey(field), *value);
        } else {
            // Removes what an earlier save left, which would otherwise come back next time in
            // place of the default.
            settings.remove(settingKey(field));
        }
    }
    settings.setFlag(FROM_HERE_KEY, fromHereBox_->isChecked());
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        // The system has no tick, so nothing is stored for it.
        if (const QAction* tick = figures_->ticks()->tick(plan))
            settings.setFlag(tickKey(plan), tick->isChecked());
    }
}

std::vector<QWidget*> RiskPage::tabChain() const {
    return {bankrollBox_, goalBox_,   spinsBox_,     sessionsBox_,      seedBox_,
            fromHereBox_, runButton_, cancelButton_, figures_->ticks(), histogram_};
}

QWidget* RiskPage::firstFocus() const {
    return bankrollBox_;
}

void RiskPage::setSeed(std::uint64_t seed) {
    // The seed is entered as if typed, and the next run reads it from the box like the other
    // fields.
    seedBox_->setText(QString::number(seed));
}

bool RiskPage::running() const {
    return run_->running();
}

// The study the fields ask for, on the session's settings (progression, track bar, chances and
// table maximum) and, "from here", from where the session stands (its log as the prelude).
void RiskPage::runClick() {
    // Return in a field comes here even while RUN is disabled, so the button's state alone would
    // not stop a second start.
    if (run_->running()) return;
    const analysis::StudyFieldsText typed{
        bankrollBox_->text().toStdString(), goalBox_->text().toStdString(),
        spinsBox_->text().toStdString(), sessionsBox_->text().toStdString(),
        seedBox_->text().toStdString()};
    // The fields are checked together before anything changes. A refused one is reported and the
    // page stays as it was, with the last study still in view.
    const auto read = analysis::readStudyFields(typed);
    if (const auto* error = std::get_if<analysis::FieldError>(&read)) {
        emit problem(utf8(error->text()));
        return;
    }
    const auto& fields = std::get<analysis::StudyFields>(read);
    analysis::StudySetup setup;
    setup.rules = fields.rules;
    setup.sessions = fields.sessions;
    // A seed left empty gets a fresh one. From here on the study has a definite seed either way,
    // and that is the one shown at the end.
    setup.spins = analysis::StudySpins::random(fields.seed.value_or(freshSeed()));
    setup.start.setting = {table_->progression(), table_->settings().rid};
    setup.start.settings = table_->settings();
    // Unticked, the prelude stays empty and the sessions do not begin from the open one.
    if (fromHereBox_->isChecked()) setup.start.prelude = table_->log();
    setup.plans = figures_->ticks()->plans();

    // Made before the setup is moved into the run. The seed and the session count are taken from
    // it before then for the same reason.
    const std::optional<std::string> command = analysis::studyCommandLine(setup);
    progress_->setToolTip(command
                              ? utf8(*command)
                              : tr("from the open session as it stood: no veltrix-replay command"));
    // Kept apart from the box, which may be empty, or edited while the study runs.
    seedUsed_ = setup.spins.seed();
    // One step per session, so the bar's value is the count itself, as in "250 of 1000".
    progress_->setRange(0, static_cast<int>(setup.sessions));
    progress_->setValue(0);
    progress_->setFormats(tr("%v of %m"), {});
    // hardware_concurrency() may return 0 when the number is unknown, so at least one thread is
    // asked for.
    run_->start(std::move(setup), std::max(1U, std::thread::hardware_concurrency()));
    showRunning(true);
}

void RiskPage::showRunning(bool running) {
    // RUN and Cancel are enabled in turn, never both, and the timer ticks just as long as Cancel
    // is enabled.
    runButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    // The figures of the study before stay in view, greyed, until the new one replaces them.
    figures_->setFiguresEnabled(!running);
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
    // Asked before showRunning disables Cancel, because a disabled widget loses the focus. RUN can
    // take it only once it is enabled again, hence the order of these three steps.
    const bool focusWasOnCancel = cancelButton_->hasFocus();
    showRunning(false);
    if (focusWasOnCancel) runButton_->setFocus(Qt::OtherFocusReason);
    // No result and no error text means the player cancelled; no result with a text means the run
    // failed. Either way the earlier result is kept and its figures, no longer greyed, stay valid.
    if (!result) {
        progress_->setValue(progress_->minimum());
        progress_->setFormats(error.isEmpty() ? tr("cancelled") : tr("failed"), {});
        if (!error.isEmpty()) emit problem(error);
        return;
    }
    result_ = std::move(result);
    progress_->setValue(progress_->maximum());
    // Shows the seed even when the program drew it, so the player can enter it and get the same
    // study again.
    progress_->setFormats(tr("seed %1").arg(seedUsed_), QString::number(seedUsed_));
    showPlans();
}

std::vector<analysis::StakePlan> RiskPage::shownPlans() const {
    // A finished study gives its own order, since the ticks may have changed since it started.
    return result_ ? result_->order : figures_->ticks()->plans();
}

// The rows of the plans shown, their figures and outlines, and what the study shows.
void RiskPage::showPlans() {
    const std::vector<analysis::StakePlan> plans = shownPlans();
    figures_->setPlans(plans);
    // Before any study this passes null, which fills the rows with "-".
    figures_->showStudy(result_.get());
    histogram_->setStudy(result_.get(), plans);
    // Without a result the note keeps the general text set in the constructor.
    if (result_) showHonesty(*result_);
}

// What every study shows; or, where the law of the game says a plan's sampled mean is too kind,
// that warning in its place, in the tool's words: for a screen reader each plan's whole, on the
// page one warning for every such plan, their means in the same order, in two lines.
void RiskPage::showHonesty(const analysis::StudyResult& study) {
    // Names and means grow together, one entry per warned plan, so the first mean belongs to the
    // first name.
    QStringList every, names, means;
    for (const analysis::StakePlan plan : study.order) {
        const analysis::PlanFigures figures = study.of(plan).figures();
        const std::optional<std::string> warning = analysis::lawWarning(figures);
        // A plan without a warning is left out of all three lists.
        if (!warning) continue;
        const QString name = latin1(analysis::planName(plan));
        every << name + QStringLiteral(": ") + utf8(*warning);
        names << name;
        means << utf8(analysis::fixedText(figures.lawMeanNet, 2));
    }
    QStringList lines;
    if (names.isEmpty()) {
        // Set again each time, since the study before may have left a warning in the note.
        for (const char* line : HONESTY) lines.append(QString::fromLatin1(line));
    } else {
        // Two warned plans with means of -1.50 and -3.25 give one text that opens with both names
        // and quotes "-1.50, -3.25" in that order.
        const QString text =
            names.join(QStringLiteral(", ")) + QStringLiteral(": ") +
            utf8(analysis::lawWarningText(means.join(QStringLiteral(", ")).toStdString()));
        // No more lines than the general text has, so the warning fits the same space.
        lines = balancedLines(text, std::size(HONESTY));
    }
    honesty_->setLines(lines);
    // With warnings, the reader hears each plan's own in full instead of the merged text on the
    // page; without them, the lines as shown.
    honesty_->setAccessibleDescription((every.isEmpty() ? lines : every).join(QLatin1Char(' ')));
}

}  // namespace veltrix::window
