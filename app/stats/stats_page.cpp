#include "stats/stats_page.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "absence_yardstick.h"
#include "controls/designed_controls.h"
#include "controls/fitted_label.h"
#include "controls/fitted_progress_bar.h"
#include "controls/fitted_text.h"
#include "controls/page_scale.h"
#include "controls/qt_strings.h"
#include "controls/worker_run.h"
#include "look/fonts.h"
#include "look/palette.h"
#include "look/z_shade.h"
#include "rout.h"
#include "stats/stats_key.h"
#include "stats/stats_runs_table.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;
using analysis::GroupFigures;
using analysis::WheelTest;

namespace {

// The table's layout in small: the zero at the left of three rows of twelve, the columns'
// cells at the right of the rows, the dozens and the even-money sides below, as on the felt.
constexpr int KEY_LEFT = 28, KEY_PITCH = 27, KEY_WIDTH = 26, KEY_HEIGHT = 22;
constexpr int ROW_TOPS[] = {48, 25, 2};  // the row of 1, 4, ..; of 2, 5, ..; of 3, 6, ..
constexpr int DOZEN_TOP = 72, SIDE_TOP = 96, GROUP_HEIGHT = 22;
constexpr int COLUMN_LEFT = 355, COLUMN_WIDTH = 68;
// The sides in the order of the groups (R, N, M, P, O, E), placed as the felt's band has them:
// 1/18, EVEN, RED, BLACK, ODD, 19/36.
constexpr int SIDE_SLOTS[] = {2, 3, 0, 5, 4, 1};
constexpr const char* SIDE_CAPTIONS[] = {"RED", "BLACK", "1/18", "19/36", "ODD", "EVEN"};
constexpr const char* SIDE_WORDS[] = {"red", "black", "manque 1 to 18", "passe 19 to 36",
                                      "odd", "even"};
constexpr int SIDE_WIDTH = 54;
// The runs table under the band, the tests and the verdict under it, then the replicates.
constexpr int RUNS_TOP = 120;
constexpr int TESTS_TOP = 171, VERDICT_TOP = 184, FOOTER_TOP = 210;

QRect numberPlace(std::int32_t number) {
    if (number == 0) return {1, ROW_TOPS[2], 26, ROW_TOPS[0] + KEY_HEIGHT - ROW_TOPS[2]};
    const int column = (number - 1) / 3;
    return {KEY_LEFT + KEY_PITCH * column, ROW_TOPS[(number - 1) % 3], KEY_WIDTH, KEY_HEIGHT};
}

// Group key g: the dozens, the columns (1, 4, .. is C1, the bottom row), then the sides.
QRect groupPlace(std::size_t g) {
    const int i = static_cast<int>(g);
    if (g < 3) return {KEY_LEFT + 4 * KEY_PITCH * i, DOZEN_TOP, 4 * KEY_PITCH - 1, GROUP_HEIGHT};
    if (g < 6) return {COLUMN_LEFT, ROW_TOPS[i - 3], COLUMN_WIDTH, KEY_HEIGHT};
    return {KEY_LEFT + SIDE_WIDTH * SIDE_SLOTS[i - 6], SIDE_TOP, SIDE_WIDTH - 1, GROUP_HEIGHT};
}

QColor chipOf(std::int32_t number) {
    if (number == 0) return palette::STATS_CHIP_GREEN;
    return std::find(RED_NUMBERS.begin(), RED_NUMBERS.end(), number) != RED_NUMBERS.end()
               ? palette::STATS_CHIP_RED
               : palette::STATS_CHIP_BLACK;
}

QString groupCaption(std::size_t group) {
    const analysis::GroupInfo& info = analysis::groupInfo(group);
    if (info.kind == analysis::GroupKind::SIDE)
        return QString::fromLatin1(SIDE_CAPTIONS[group - analysis::FIRST_SIDE]);
    return latin1(info.name);
}

// What a screen reader says of a group: "number 17", "dozen D1", "side red".
QString spokenGroup(std::size_t group) {
    const analysis::GroupInfo& info = analysis::groupInfo(group);
    const QString name = info.kind == analysis::GroupKind::SIDE
                             ? QString::fromLatin1(SIDE_WORDS[group - analysis::FIRST_SIDE])
                             : latin1(info.name);
    return latin1(info.table) + QLatin1Char(' ') + name;
}

// A z as the cells show it: two decimals and its sign.
QString zText(double z) {
    const QString digits = QString::number(std::abs(z), 'f', 2);
    if (digits == QLatin1String("0.00")) return QStringLiteral("z 0.00");
    return (z < 0 ? QStringLiteral("z \u2212") : QStringLiteral("z +")) + digits;
}

// The figures of a group as the CSV has them, spoken: the screen reader hears the tool's texts.
QString spokenFigures(const analysis::WheelStats& stats, std::size_t group) {
    const std::vector<std::string> cells = analysis::statsGroupCells(stats, group);
    const QString absent =
        utf8(cells[5]) + (cells[5] == "1" ? QStringLiteral(" spin") : QStringLiteral(" spins"));
    // No z without a spin.
    const QString z = cells[4].empty() ? QString() : QStringLiteral(", z ") + utf8(cells[4]);
    return QStringLiteral("%1: absent %2, longest absence %3; %4 hits against %5 expected%6")
        .arg(spokenGroup(group), absent, utf8(cells[6]), utf8(cells[2]), utf8(cells[3]), z);
}

// The p a row is read by on the line: the family-wise one for the hottest number and sector.
std::optional<double> linePValue(const analysis::TestRow& row) {
    if (row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR)
        return row.pFamily ? row.pFamily : row.pBonferroni;
    return row.p;
}

QString shortP(const std::optional<double>& p) {
    return p ? QString::number(*p, 'f', 3) : QStringLiteral("-");
}

// The words of `text` as lines that fit `room` in `metrics`, at most `most` of them; the last
// takes what is left.
QStringList wordLines(const QString& text, const QFontMetricsF& metrics, qreal room,
                      qsizetype most) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room &&
            lines.size() + 1 < most) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

std::uint64_t freshSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

constexpr std::uint32_t POWER_ODDS_SHOWN[] = {30, 33, 35};

// The wait cursor while the window works on the GUI thread.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

StatsPage::StatsPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table)
    : SessionPage(clientArea), table_(&table), seed_(freshSeed()) {
    setObjectName(QStringLiteral("TabSheet6"));
    setFont(statsCellFont());
    createKeys();
    runs_ = std::make_unique<StatsRunsTable>(this, RUNS_TOP);
    createFooter();

    // Spins entered in a burst are shown once, when the burst is over.
    refreshSoon_ = new QTimer(this);
    refreshSoon_->setSingleShot(true);
    refreshSoon_->setInterval(0);
    connect(refreshSoon_, &QTimer::timeout, this, [this] {
        if (isVisible()) refresh();
    });
    family_ = new WorkerRun(this);
    connect(family_, &WorkerRun::finished, this, &StatsPage::familyEnded);
    familyDelay_ = new QTimer(this);
    familyDelay_->setSingleShot(true);
    familyDelay_->setInterval(250);
    connect(familyDelay_, &QTimer::timeout, this, &StatsPage::startFamily);
    auto* ticker = new QTimer(this);
    ticker->setInterval(100);
    connect(ticker, &QTimer::timeout, this, [this] {
        if (family_->running()) progress_->setValue(static_cast<int>(family_->done()));
    });
    ticker->start();

    scale_ = new PageScale(this, clientArea, designedClientArea);
    nameControls();
}

StatsPage::~StatsPage() = default;

void StatsPage::createKeys() {
    for (std::int32_t number = 0; number <= WHEEL_MAX; ++number) {
        const QByteArray name = "StatsNumber" + QByteArray::number(number);
        auto* key = named(new StatsKey(this), name.constData(), numberPlace(number));
        numberKeys_[static_cast<std::size_t>(number)] = key;
    }
    for (std::size_t g = 0; g < GROUP_KEYS; ++g) {
        const std::size_t group = analysis::FIRST_DOZEN + g;
        const QByteArray name =
            "Stats" + QByteArray(analysis::groupInfo(group).name.data(),
                                 static_cast<qsizetype>(analysis::groupInfo(group).name.size()));
        groupKeys_[g] = named(new StatsKey(this), name.constData(), groupPlace(g));
    }
    legend_ = named(new FittedLabel(statsCellFont(), this), "StatsLegend", {355, 72, 68, 46});
    legend_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    legend_->setLines({tr("bold: absent"), tr("shade: z"), tr("ring: sleeper")});
    legend_->setToolTip(
        tr("The bold figure counts the spins since it last came. The shade is its z: blue came "
           "less often than expected, orange more. Ringed: the numbers away the longest. "
           "A z describes, it does not test: among 37 numbers a few beyond 2 are what a fair "
           "wheel gives; the tests line below weighs them all at once."));
    legend_->setAccessibleDescription(legend_->toolTip());
}

void StatsPage::createFooter() {
    testsLine_ =
        named(new FittedLabel(statsCellFont(), this), "StatsTests", {2, TESTS_TOP, 421, 13});
    testsLine_->setToolTip(
        tr("all: the family-wise p of the eleven tests, the one the verdict reads. The hottest "
           "number's and sector's p are as the hottest of 37 (p_family)."));
    verdict_ =
        named(new FittedLabel(statsCellFont(), this), "StatsVerdict", {2, VERDICT_TOP, 421, 25});
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    progress_ = named(new FittedProgressBar(this), "StatsProgress", {2, FOOTER_TOP, 168, 16});
    wheelSwitch_ = named(new QCheckBox(tr("this wheel, all evenings"), this), "StatsWheelSpins",
                         {174, FOOTER_TOP, 126, 16});
    wheelSwitch_->setFont(statsCellFont());
    connect(wheelSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        emit wheelSpinsChosen(on);
        stale_ = true;
        if (isVisible()) refreshSoon_->start();
    });
    setWheelSpinsAvailable(false);
    progress_->setFont(statsCellFont());
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormats(tr("no spins yet"), {});
    detailsButton_ =
        named(new QPushButton(tr("&DETAILS"), this), "StatsDetails", {304, FOOTER_TOP, 58, 16});
    cancelButton_ =
        named(new QPushButton(tr("Cancel"), this), "StatsCancel", {366, FOOTER_TOP, 57, 16});
    for (QPushButton* button : {detailsButton_, cancelButton_}) button->setFont(statsCellFont());
    detailsButton_->setToolTip(tr("Every table and the whole verdict"));
    cancelButton_->setEnabled(false);
    connect(detailsButton_, &QPushButton::clicked, this, &StatsPage::detailsClick);
    connect(cancelButton_, &QPushButton::clicked, this, &StatsPage::cancelClick);
}

void StatsPage::nameControls() {
    legend_->setAccessibleName(tr("legend"));
    legend_->setAccessibleDescription(legend_->toolTip());
    progress_->setAccessibleName(tr("fair-wheel replicates"));
    detailsButton_->setAccessibleDescription(detailsButton_->toolTip());
    cancelButton_->setAccessibleName(tr("cancel the replicates"));
    wheelSwitch_->setAccessibleName(QStringLiteral("this wheel, all evenings"));
}

void StatsPage::setWheelSpins(const std::vector<std::int8_t>& spins) {
    wheelSpins_.assign(spins.begin(), spins.end());
    if (!wheelSpinsShown()) return;
    countsWheel_ = false;  // counted anew
    stale_ = true;
    if (isVisible()) refreshSoon_->start();
}

void StatsPage::setWheelSpinsAvailable(bool available) {
    if (!available) wheelSwitch_->setChecked(false);
    wheelSwitch_->setEnabled(available);
    wheelSwitch_->setToolTip(
        available ? tr("The statistics over every evening archived of the wheel played, "
                       "rather than this session's spins alone")
                  : tr("There is no archive: only this session's spins are counted"));
    wheelSwitch_->setAccessibleDescription(wheelSwitch_->toolTip());
}

bool StatsPage::wheelSpinsShown() const {
    return wheelSwitch_->isChecked();
}

void StatsPage::setTable(const Table* table) {
    table_ = table;
    forget();
}

void StatsPage::spinAdded(const CarnetRow& /*row*/) {
    stale_ = true;
    if (isVisible()) refreshSoon_->start();
}

void StatsPage::sessionShown(bool /*sameSession*/) {
    forget();
}

// The spins are counted anew: undo may have taken back any number of them.
void StatsPage::forget() {
    if (wheelSpinsShown()) return;  // the session's spins are not the ones shown
    stats_ = {};
    counted_ = 0;
    stale_ = true;
    if (isVisible()) refreshSoon_->start();
}

void StatsPage::resizeEvent(QResizeEvent* event) {
    SessionPage::resizeEvent(event);  // after the page's scale has placed the cells
    runs_->fit(scale_->scale());
}

void StatsPage::showEvent(QShowEvent* event) {
    SessionPage::showEvent(event);
    refresh();
}

std::vector<QWidget*> StatsPage::tabChain() const {
    return {wheelSwitch_, detailsButton_, cancelButton_};
}

QWidget* StatsPage::firstFocus() const {
    return detailsButton_;
}

void StatsPage::setSeed(std::uint64_t seed) {
    if (seed == seed_) return;
    seed_ = seed;
    stale_ = true;
    if (isVisible()) refreshSoon_->start();
}

bool StatsPage::familyRunning() const {
    return family_->running();
}

void StatsPage::refresh() {
    stale_ = false;
    if (wheelSpinsShown()) {
        if (!countsWheel_) {
            stats_ = {};
            stats_.add(std::span<const std::int32_t>(wheelSpins_));
            countsWheel_ = true;
            counted_ = 0;
        }
    } else {
        const auto& spins = table_->spins();
        if (countsWheel_ || counted_ > spins.size()) {
            stats_ = {};
            counted_ = 0;
            countsWheel_ = false;
        }
        stats_.add(spins, counted_);
        counted_ = spins.size();
    }

    showNumbers();
    showGroups();
    runs_->show(stats_);
    runs_->fit(scale_->scale());
    const auto& family = currentFamily();
    showTests(analysis::wheelTests(stats_, analysis::SECTOR_WIDTH_DEFAULT, family));
    if (family || stats_.spins() == 0) return;
    // The replicates wait for a burst of spins to end, and start anew for the spins now shown.
    const analysis::FamilySetup wanted = wantedFamily();
    if (family_->running() && runningFor_ != wanted) family_->cancel();
    if (cancelledFor_ != wanted) familyDelay_->start();
}

analysis::FamilySetup StatsPage::wantedFamily() const {
    return analysis::familySetup(stats_, analysis::SECTOR_WIDTH_DEFAULT,
                                 analysis::REPLICATES_DEFAULT, seed_);
}

// The replicates' result when it was drawn for the spins shown now.
const std::optional<analysis::FamilyResult>& StatsPage::currentFamily() const {
    static const std::optional<analysis::FamilyResult> none;
    return familyResult_ && familyResult_->setup == wantedFamily() ? familyResult_ : none;
}

void StatsPage::showNumbers() {
    // A sleeper is away longer than 95 % of fair wheels of this length keep any number away.
    // It is the same for every session longer than it, and a shorter one cannot pass it.
    const std::uint64_t yardstick = analysis::currentAbsenceYardstick(analysis::ANY_LENGTH);
    const std::uint64_t sessionYardstick = analysis::longestAbsenceYardstick(stats_.spins());
    std::uint64_t longest = 0;
    for (std::size_t number = 0; number < analysis::POCKETS; ++number)
        longest = std::max(longest, stats_.group(number).longestAbsence);
    showLegend(yardstick, longest, sessionYardstick);

    for (std::size_t number = 0; number < analysis::POCKETS; ++number) {
        const GroupFigures figures = stats_.group(number);
        StatsKeyLook look;
        look.caption = QString::number(number);
        look.chip = chipOf(static_cast<std::int32_t>(number));
        look.figure = QString::number(figures.absence);
        look.shade = zShade(figures.z);
        look.sleeper = figures.absence > yardstick;
        StatsKey* key = numberKeys_[number];
        key->show(look);
        // The figures whole, for the ear and for the eye where a key is too small for them.
        const QString spoken =
            spokenFigures(stats_, number) + (look.sleeper ? tr(", a sleeper") : QString());
        key->setAccessibleName(spoken);
        key->setToolTip(spoken);
    }
}

void StatsPage::showGroups() {
    for (std::size_t g = 0; g < GROUP_KEYS; ++g) {
        const std::size_t group = analysis::FIRST_DOZEN + g;
        const GroupFigures figures = stats_.group(group);
        StatsKeyLook look;
        look.caption = groupCaption(group);
        // Red and black are their colours, as on the felt.
        if (group == analysis::FIRST_SIDE || group == analysis::FIRST_SIDE + 1) {
            look.chip =
                group == analysis::FIRST_SIDE ? palette::STATS_CHIP_RED : palette::STATS_CHIP_BLACK;
            look.caption.clear();
        }
        look.figure = QString::number(figures.absence);
        look.note = zText(figures.z);
        look.shade = zShade(figures.z);
        groupKeys_[g]->show(look);
        groupKeys_[g]->setAccessibleName(spokenFigures(stats_, group));
        groupKeys_[g]->setToolTip(groupKeys_[g]->accessibleName());
    }
}

void StatsPage::showLegend(std::uint64_t yardstick, std::uint64_t longest,
                           std::uint64_t sessionYardstick) {
    // Three lines is what the corner holds whole at the smallest window; the session's longest
    // absence against its yardstick is in the tooltip, for the ear and in DETAILS.
    legend_->setLines({tr("bold: absent"), tr("shade: z"), tr("ring: past %1").arg(yardstick)});
    legend_->setToolTip(
        tr("The bold figure counts the spins since it last came. The shade is its z: blue came "
           "less often than expected, orange more. Ringed: a number absent more than %1 spins, "
           "longer than 95 % of fair wheels of %2 spins keep any number away; most evenings "
           "ring none. The longest absence of the session is %3 spins, where 95 % of fair "
           "wheels stay within %4. A z describes, it does not test: among 37 numbers a few "
           "beyond 2 are what a fair wheel gives; the tests line below weighs them all at once.")
            .arg(yardstick)
            .arg(stats_.spins())
            .arg(longest)
            .arg(sessionYardstick));
    legend_->setAccessibleDescription(legend_->toolTip());
}

void StatsPage::showTests(const analysis::WheelTests& tests) {
    const auto p = [&](WheelTest test) { return shortP(linePValue(tests[test])); };
    if (stats_.spins() == 0) {
        testsLine_->setLines({tr("p: no spins yet")});
    } else {
        testsLine_->setLines(
            {tr("p: all %1 \u00b7 numbers %2 \u00b7 hottest %3 %4 \u00b7 sector %5 \u00b7 runs "
                "%6 %7 %8")
                 .arg(shortP(tests.familyWise.p), p(WheelTest::NUMBERS))
                 .arg(tests.hottest.number)
                 .arg(p(WheelTest::HOTTEST_NUMBER), p(WheelTest::HOTTEST_SECTOR),
                      p(WheelTest::RUNS_RED_BLACK), p(WheelTest::RUNS_PASSE_MANQUE),
                      p(WheelTest::RUNS_EVEN_ODD))});
    }
    // The screen reader hears the family-wise p, then every test with the tool's own cells,
    // the hottest number's and sector's p_family before their single-test p.
    QStringList spoken;
    const std::vector<std::string> family = analysis::statsFamilyCells(stats_, tests.familyWise);
    if (!family[4].empty()) spoken.append(tr("family-wise p %1").arg(utf8(family[4])));
    for (const analysis::TestRow& row : tests.rows) {
        const std::vector<std::string> cells = analysis::statsTestCells(row);
        const bool hottest =
            row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR;
        QString said = utf8(cells[0]);
        const auto say = [&](const char* name, const std::string& cell) {
            if (!cell.empty())
                said += QStringLiteral(" %1 %2").arg(QLatin1String(name), utf8(cell));
        };
        if (hottest) {
            say("p_family", cells[6]);
            say("p_bonferroni", cells[5]);
            say(row.test == WheelTest::HOTTEST_NUMBER ? "p of a number named in advance"
                                                      : "p of a sector named in advance",
                cells[4]);
        } else {
            say("p", cells[4]);
        }
        spoken.append(said);
    }
    testsLine_->setAccessibleName(tr("tests"));
    testsLine_->setAccessibleDescription(spoken.join(QStringLiteral("; ")));

    const std::vector<std::string> verdict = analysis::wheelVerdict(stats_, tests);
    QString said = utf8(verdict.front());
    const qsizetype sentenceEnd =
        said.indexOf(QLatin1String(". "), said.indexOf(QLatin1String("Verdict")));
    if (sentenceEnd > 0) said.truncate(sentenceEnd + 1);
    // The page has room for the words; the p of each test named is on the line above, and the
    // whole verdict with its figures is heard and shown in DETAILS.
    said.remove(QRegularExpression(QStringLiteral(" \\([^)]*\\)")));
    verdict_->setLines(wordLines(said, QFontMetricsF(verdict_->naturalFont()),
                                 verdict_->contentsRect().width(), 2));
    QStringList whole;
    for (const std::string& line : verdict) whole.append(utf8(line));
    verdict_->setAccessibleName(tr("verdict"));
    verdict_->setAccessibleDescription(whole.join(QLatin1Char(' ')));

    showFamilyButton();
    if (family_->running()) return;
    progress_->setRange(0, 1);
    if (stats_.spins() == 0) {
        progress_->setValue(0);
        progress_->setFormats(tr("no spins yet"), {});
    } else if (tests.family) {
        progress_->setValue(1);
        progress_->setFormats(tr("p_family from %1 fair wheels, seed %2")
                                  .arg(tests.family->setup.replicates)
                                  .arg(tests.family->setup.seed),
                              tr("seed %1").arg(tests.family->setup.seed));
    } else if (cancelledFor_ == wantedFamily()) {
        progress_->setValue(0);
        progress_->setFormats(tr("cancelled: p_bonferroni shown"), {});
    } else {
        progress_->setValue(0);
        progress_->setFormats(tr("fair wheels to draw"), {});
    }
}

void StatsPage::startFamily() {
    if (family_->running() || !isVisible() || stats_.spins() == 0 || currentFamily()) return;
    const analysis::FamilySetup setup = wantedFamily();
    auto result = std::make_shared<std::optional<analysis::FamilyResult>>();
    running_ = result;
    runningFor_ = setup;
    const unsigned jobs = std::max(1U, std::thread::hardware_concurrency() - 1);
    family_->start(
        [result, setup, jobs](analysis::StudyControl& control) {
            *result = analysis::runFamily(setup, jobs, &control);
        },
        setup.replicates);
    cancelledFor_.reset();
    showFamilyButton();
    progress_->setRange(0, static_cast<int>(setup.replicates));
    progress_->setValue(0);
    progress_->setFormats(tr("fair wheels %v of %m"), {});
}

void StatsPage::familyEnded(bool /*cancelled*/, const QString& error) {
    const auto result = std::exchange(running_, nullptr);
    runningFor_.reset();
    if (result && *result) familyResult_ = std::move(**result);
    if (!error.isEmpty()) {
        cancelledFor_ = wantedFamily();  // a failure would fail again on the same spins
        emit problem(error);
    }
    if (isVisible()) refresh();
    showFamilyButton();
}

// Cancel while the replicates run; once cancelled, the same button draws them after all.
void StatsPage::cancelClick() {
    if (family_->running()) {
        cancelledFor_ = wantedFamily();
        familyDelay_->stop();
        family_->cancel();
    } else if (cancelledFor_) {
        cancelledFor_.reset();
        startFamily();
    }
}

void StatsPage::showFamilyButton() {
    const bool running = family_->running();
    const bool stopped =
        !running && stats_.spins() > 0 && !currentFamily() && cancelledFor_ == wantedFamily();
    cancelButton_->setText(stopped ? tr("Draw") : tr("Cancel"));
    cancelButton_->setAccessibleName(stopped ? tr("draw the fair-wheel replicates")
                                             : tr("cancel the replicates"));
    const bool focusWasHere = cancelButton_->hasFocus();
    cancelButton_->setEnabled(running || stopped);
    if (focusWasHere && !cancelButton_->isEnabled()) detailsButton_->setFocus(Qt::OtherFocusReason);
}

QString StatsPage::detailsText() {
    if (stale_) refresh();
    // The power rows hang on no spin: worked out once, at the first DETAILS; the simulated
    // rows take a second or two.
    if (power_.empty()) {
        const WaitCursor busy;
        for (const std::uint32_t odds : POWER_ODDS_SHOWN) {
            const std::vector<analysis::PowerRow> rows = analysis::powerRows(odds);
            power_.insert(power_.end(), rows.begin(), rows.end());
        }
    }
    const analysis::WheelTests tests =
        analysis::wheelTests(stats_, analysis::SECTOR_WIDTH_DEFAULT, currentFamily());
    return utf8(analysis::statsMarkdown(stats_, tests, power_));
}

// Every table and the verdict, as veltrix-replay --stats --markdown writes them.
void StatsPage::detailsClick() {
    QDialog box(window());
    box.setObjectName(QStringLiteral("StatsReport"));
    box.setWindowTitle(tr("What the wheel did"));
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QTextBrowser(&box);
    text->setObjectName(QStringLiteral("StatsReportText"));
    text->setMarkdown(detailsText());
    text->setAccessibleName(tr("statistics report"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    box.resize(620, 460);
    text->setFocus();
    box.exec();
}

}  // namespace veltrix::window
