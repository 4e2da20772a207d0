// The RISK tab as a player uses it: a study from the window's settings, its figures against
// what veltrix-replay --sessions prints for the same settings, the run on threads while spins go
// on, Cancel, the refused fields, "from here", and large numbers shown whole.

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <numeric>
#include <thread>

#include "controls/fitted_label.h"
#include "controls/fitted_line_edit.h"
#include "controls/fitted_progress_bar.h"
#include "controls/fitted_text.h"
#include "look/contrast.h"
#include "look/palette.h"
#include "replay_tool.h"
#include "risk/plan_figures_table.h"
#include "risk/plan_ticks.h"
#include "risk/risk_page.h"
#include "risk/study_histogram.h"
#include "session_study.h"
#include "window_driver.h"

using veltrix::window::FittedLabel;
using veltrix::window::FittedLineEdit;
using veltrix::window::FittedProgressBar;
using veltrix::window::PlanFiguresTable;
using veltrix::window::planObjectWord;
using veltrix::window::RiskPage;
namespace palette = veltrix::window::palette;
using veltrix::window::StudyHistogram;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::replayToolOutput;
using veltrix::window::test::WindowDriver;
namespace analysis = veltrix::analysis;

namespace {

constexpr int RUN_TIMEOUT_MS = 120000;

struct Fields {
    const char* bankroll = "100";
    const char* goal = "20";
    const char* spins = "200";
    const char* sessions = "200";
    const char* seed = "7";
};

void fill(WindowDriver& window, const Fields& fields) {
    window.control<QTabWidget>("PageControl1")
        ->setCurrentWidget(window.control<QWidget>("TabSheet5"));
    const std::pair<const char*, const char*> boxes[] = {{"RiskBankroll", fields.bankroll},
                                                         {"RiskGoal", fields.goal},
                                                         {"RiskSpins", fields.spins},
                                                         {"RiskSessions", fields.sessions},
                                                         {"RiskSeed", fields.seed}};
    for (const auto& [box, text] : boxes)
        window.control<QLineEdit>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
}

bool runToTheEnd(WindowDriver& window) {
    window.clickButton("RiskRun");
    QTest::qWait(0);
    return QTest::qWaitFor([&] { return !window.form().riskRunning(); }, RUN_TIMEOUT_MS);
}

// What the session study gives for the window's settings: the setup veltrix-replay builds
// from its options.
analysis::StudySetup setupOf(const veltrix::Table& table, const analysis::SessionRules& rules,
                             std::uint64_t sessions, std::uint64_t seed) {
    analysis::StudySetup setup;
    setup.start.setting = {table.progression(), table.settings().rid};
    setup.start.settings = table.settings();
    setup.rules = rules;
    setup.spins = analysis::StudySpins::random(seed);
    setup.sessions = sessions;
    return setup;
}

// The CSV cells of each plan's row, by column name.
struct Row {
    QStringList names, cells;
    QString operator[](const char* name) const {
        const qsizetype at = names.indexOf(QString::fromLatin1(name));
        if (at < 0) throw std::runtime_error(std::string("no column ") + name);
        return cells.value(at);
    }
};

std::vector<Row> rowsOf(const QByteArray& csv) {
    QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList names = lines.takeFirst().split(QLatin1Char(','));
    std::vector<Row> rows;
    for (const QString& line : lines) rows.push_back({names, line.split(QLatin1Char(','))});
    return rows;
}

QStringList shown(WindowDriver& window, const char* figure, const char* plan) {
    return window
        .control<FittedLabel>(
            QStringLiteral("Risk%1%2").arg(QLatin1String(figure), QLatin1String(plan)))
        ->lines();
}

// A figure as a cell with room for its interval shows it: the interval's ends under it.
QStringList withInterval(const QString& figure, const QString& low, const QString& high) {
    return {figure, low + QStringLiteral(" \u2013"), high};
}

}  // namespace

class RiskTabTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithTheDefaults();
    void showsWhatTheStudyPrintsForTheSameSettings_data();
    void showsWhatTheStudyPrintsForTheSameSettings();
    void theSystemAloneWhenNothingIsTicked();
    void everyPlanColourReads();
    void warnsInWordsWhereTheLawDisagrees();
    void refusesAFieldOutOfRangeNamingIt_data();
    void refusesAFieldOutOfRangeNamingIt();
    void cancelStopsARun();
    void spinsGoOnDuringARunWhichKeepsItsStart();
    void fromHereStartsAtTheOpenSession();
    void toolTipCommandGivesTheShownStudyWithEveryPairOff();
    void largeNumbersReadWhole();
    void fieldsReadWhatTheToolReads();
    void aLongSeedReadsWhole();
    void theLargestFieldsReadWholeAtTheDesignedSize();
    void everyFigureOfTheLargestBankrollReadsWholeAtTheSmallestSize();
};

void RiskTabTest::startsWithTheDefaults() {
    WindowDriver window;
    const std::pair<const char*, const char*> defaults[] = {{"RiskBankroll", "100"},
                                                            {"RiskGoal", "20"},
                                                            {"RiskSpins", "200"},
                                                            {"RiskSessions", "10000"},
                                                            {"RiskSeed", ""}};
    for (const auto& [box, text] : defaults)
        QCOMPARE(window.control<QLineEdit>(QString::fromLatin1(box))->text(),
                 QString::fromLatin1(text));
    QVERIFY(!window.control<QCheckBox>("RiskFromHere")->isChecked());
    QVERIFY(!window.control<QPushButton>("RiskCancel")->isEnabled());
    // veltrix --seed=S: the tab's studies take the same seed.
    window.form().setDrawSeed(4242);
    QCOMPARE(window.control<QLineEdit>("RiskSeed")->text(), QStringLiteral("4242"));
    const QString honesty = window.control<FittedLabel>("RiskHonesty")->lines().join(u' ');
    QVERIFY2(honesty.contains(QStringLiteral("loses 1/37 of what it stakes, about 2.70 %")),
             qPrintable(honesty));
}

// The martingala over a bankroll no run of losses exhausts: the sampled mean of 50 sessions
// leaves out the rare large losses, and the page says so in the words the tool's Markdown uses,
// in place of its usual note.
void RiskTabTest::warnsInWordsWhereTheLawDisagrees() {
    WindowDriver window;
    const auto honesty = [&window] {
        return window.control<FittedLabel>("RiskHonesty")->lines().join(u' ');
    };
    fill(window, {"1099511627776", "0", "20000", "50", "1"});
    QVERIFY(runToTheEnd(window));
    const QByteArray markdown =
        replayToolOutput({"--sessions=50", "--bankroll=1099511627776", "--goal=0", "--spins=20000",
                          "--random", "--seed=1", "--markdown"});
    const QByteArray note = "- martingala rid 1, system: ";
    const qsizetype at = markdown.indexOf(note);
    QVERIFY2(at >= 0, markdown.constData());
    const QString warning = QString::fromUtf8(
        markdown.mid(at + note.size(), markdown.indexOf('\n', at) - at - note.size()));
    QVERIFY2(honesty().contains(QStringLiteral("system: ") + warning), qPrintable(honesty()));
    const QString described =
        QAccessible::queryAccessibleInterface(window.control<QObject>("RiskHonesty"))
            ->text(QAccessible::Description);
    QVERIFY2(described.contains(warning), qPrintable(described));
    QVERIFY(!honesty().contains(QStringLiteral("flat:")));

    // With the martingale ticked too, the page warns for both in one warning on three lines of
    // about the same length, the law's means in the plans' order; a screen reader hears each
    // plan's whole.
    window.control<QAction>("RiskTickMartingale")->setChecked(true);
    QVERIFY(runToTheEnd(window));
    QVERIFY(
        QAccessible::queryAccessibleInterface(window.control<QObject>("RiskHonesty"))
            ->text(QAccessible::Description)
            .contains(QStringLiteral("martingale: the sampled mean leaves out rare large losses")));
    const QStringList lines = window.control<FittedLabel>("RiskHonesty")->lines();
    QCOMPARE(lines.size(), 3);
    const QString joined = lines.join(u' ');
    const QString systemMean =
        QRegularExpression(QStringLiteral("about (\\S+);")).match(warning).captured(1);
    QVERIFY2(joined.startsWith(QStringLiteral("system, martingale: the sampled mean leaves out "
                                              "rare large losses: by the law of the game the "
                                              "mean is about ") +
                               systemMean + QStringLiteral(", -")),
             qPrintable(joined));
    QVERIFY(joined.endsWith(QStringLiteral("; run more sessions")));
    for (const QString& line : lines)  // no line much longer than its share
        QVERIFY2(line.size() <= joined.size() / 3 + 16, qPrintable(line));

    // A study whose interval holds the law's mean keeps the plain words.
    fill(window, {"100", "20", "200", "200", "7"});
    QVERIFY(runToTheEnd(window));
    QVERIFY2(!honesty().contains(QStringLiteral("leaves out")), qPrintable(honesty()));
    QVERIFY(honesty().contains(QStringLiteral("many small wins against rare large losses")));
}

void RiskTabTest::showsWhatTheStudyPrintsForTheSameSettings_data() {
    QTest::addColumn<QStringList>("ticked");  // the plans ticked beside the system
    QTest::addColumn<QString>("planOption");  // what the command line adds for them
    QTest::newRow("flat, as the tool's default") << QStringList{"flat"} << QString();
    QTest::newRow("three classics, flat off")
        << QStringList{"martingale", "labouchere", "oscar"}
        << QStringLiteral("--plan=system,martingale,labouchere,oscar");
    QStringList every;
    for (const analysis::StakePlan plan : analysis::ALL_PLANS)
        if (plan != analysis::StakePlan::SYSTEM) every << QLatin1String(analysis::planName(plan));
    QTest::newRow("every plan") << every << QStringLiteral("--plan=system,") + every.join(u',');
}

// The page and veltrix-replay, for the same settings and seed, show the same figures for every
// plan run, each plan a row of the table and an outline in the histogram.
void RiskTabTest::showsWhatTheStudyPrintsForTheSameSettings() {
    QFETCH(QStringList, ticked);
    QFETCH(QString, planOption);
    WindowDriver window;
    window.chooseMenu("MenuItem7");  // IMBATTIBILE, track bar 5
    window.setValue("TITrackBar1", 3);
    window.setChances(true, false, true);
    window.setValue("SpinEdit4", 64);  // the table maximum
    fill(window, {"150", "30", "120", "200", "7"});
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        if (plan == analysis::StakePlan::SYSTEM) continue;
        const QString word = QLatin1String(analysis::planName(plan));
        window.control<QAction>(QStringLiteral("RiskTick") + planObjectWord(plan))
            ->setChecked(ticked.contains(word));
    }
    QVERIFY(runToTheEnd(window));

    QStringList options{"--sessions=200",
                        "--bankroll=150",
                        "--goal=30",
                        "--spins=120",
                        "--random",
                        "--seed=7",
                        "--progression=imbattibile",
                        "--rid=3",
                        "--chances=rn,eo",
                        "--table-max=64"};
    if (!planOption.isEmpty()) options << planOption;
    const QByteArray csv = replayToolOutput(options);
    QVERIFY2(csv.startsWith(QByteArray(analysis::STUDY_CSV_HEADER.data(),
                                       static_cast<qsizetype>(analysis::STUDY_CSV_HEADER.size()))),
             csv.constData());
    const std::vector<Row> rows = rowsOf(csv);
    QCOMPARE(rows.size(), std::size_t(ticked.size() + 1));
    // The progress bar's tooltip gives the same study as a command line.
    QCOMPARE(window.control<QProgressBar>("RiskProgress")->toolTip(),
             QStringLiteral("veltrix-replay ") + options.join(QLatin1Char(' ')));
    // One row per plan, in the tool's order down the table, each plan's name in its colour.
    const auto* figures = window.control<PlanFiguresTable>("RiskFigures");
    QCOMPARE(figures->plans().size(), rows.size());
    QCOMPARE(figures->showsIntervals(), rows.size() <= 3);
    int above = -1;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const Row& row = rows[at];
        QCOMPARE(row["plan"], at == 0 ? QStringLiteral("system") : ticked[qsizetype(at) - 1]);
        const analysis::StakePlan stakePlan = *analysis::planNamed(row["plan"].toStdString());
        QCOMPARE(figures->plans()[at], stakePlan);
        const QByteArray plan = planObjectWord(stakePlan).toLatin1();
        const auto* name = window.control<FittedLabel>(QStringLiteral("RiskName") + plan);
        QVERIFY(name->isVisible());
        QCOMPARE(name->lines(), QStringList{row["plan"]});
        QCOMPARE(name->palette().color(QPalette::WindowText),
                 palette::PLANS[static_cast<std::size_t>(stakePlan)]);
        QVERIFY(name->y() > above);
        above = name->y();

        const analysis::Proportion time =
            analysis::wilsonInterval(row["time"].toULongLong(), row["sessions"].toULongLong());
        const QStringList expected[] = {
            withInterval(row["p_goal"], row["p_goal_low"], row["p_goal_high"]),
            withInterval(row["p_ruin"], row["p_ruin_low"], row["p_ruin_high"]),
            withInterval(QString::number(time.p, 'f', 4), QString::number(time.low, 'f', 4),
                         QString::number(time.high, 'f', 4)),
            withInterval(row["mean_net"], row["mean_net_low"], row["mean_net_high"]),
            {row["net_pct"] + QStringLiteral(" %")}};
        for (std::size_t figure = 0; figure < PlanFiguresTable::FIGURES; ++figure) {
            const FittedLabel* cell = figures->cell(stakePlan, figure);
            QVERIFY(cell->isVisible());
            const QStringList& whole = expected[figure];
            QCOMPARE(cell->lines(), figures->showsIntervals() ? whole : whole.mid(0, 1));
            // The interval is always there for a screen reader and, where the cell has no room
            // for it, in the tooltip.
            QVERIFY2(cell->accessibleName().endsWith(whole.join(u' ')),
                     qPrintable(cell->accessibleName()));
            if (whole.size() > 1 && !figures->showsIntervals())
                QCOMPARE(cell->toolTip(), whole.join(u' '));
            QVERIFY2(!cell->isElided(), qPrintable(cell->objectName()));
        }
        // Goal, ruin and time account for every session.
        QCOMPARE(row["goal"].toInt() + row["ruin"].toInt() + row["time"].toInt(), 200);
    }

    // Every plan's sessions in the histogram, the system's filled and the others outlined over
    // them, and each in words.
    const auto* histogram = window.control<StudyHistogram>("RiskHistogram");
    QCOMPARE(histogram->plans(), figures->plans());
    QCOMPARE(histogram->counts().size(), rows.size());
    for (const auto& counts : histogram->counts())
        QCOMPARE(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}),
                 std::uint64_t{200});
    const QString histogramWords =
        QAccessible::queryAccessibleInterface(window.control<QObject>("RiskHistogram"))
            ->text(QAccessible::Description);
    for (const Row& row : rows)
        QVERIFY2(histogramWords.contains(
                     QStringLiteral("%1: 5 % end at or below %2, half at or below %3")
                         .arg(row["plan"], row["net_p05"], row["net_median"])),
                 qPrintable(histogramWords));
    QCOMPARE(window.control<QProgressBar>("RiskProgress")->text(), QStringLiteral("seed 7"));
    QVERIFY(window.control<QPushButton>("RiskRun")->isEnabled());
    QVERIFY(!window.control<QPushButton>("RiskCancel")->isEnabled());
}

// With every tick off the system runs alone: the tool's --plan=system, one row, one filled
// histogram. The ticks stay as they were through RESET.
void RiskTabTest::theSystemAloneWhenNothingIsTicked() {
    WindowDriver window;
    fill(window, {"100", "20", "50", "40", "3"});
    window.control<QAction>("RiskTickFlat")->setChecked(false);
    const auto* figures = window.control<PlanFiguresTable>("RiskFigures");
    QCOMPARE(figures->plans(), std::vector{analysis::StakePlan::SYSTEM});
    QVERIFY(!window.control<QWidget>("RiskNameFlat")->isVisible());
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.control<QProgressBar>("RiskProgress")
                ->toolTip()
                .endsWith(QStringLiteral(" --plan=system")));
    const auto* histogram = window.control<StudyHistogram>("RiskHistogram");
    QCOMPARE(histogram->counts().size(), std::size_t{1});
    QCOMPARE(std::accumulate(histogram->counts()[0].begin(), histogram->counts()[0].end(),
                             std::uint64_t{0}),
             std::uint64_t{40});
    QVERIFY(!window.control<QWidget>("RiskGoalFlat")->isVisible());
    QCOMPARE(window.control<FittedLabel>("RiskGoalFlat")->lines(), QStringList{"-"});

    // A tick after the study is for the next one: the rows stay the study's until it runs.
    window.control<QAction>("RiskTickOscar")->setChecked(true);
    QCOMPARE(figures->plans(), std::vector{analysis::StakePlan::SYSTEM});
    window.control<QAction>("RiskTickOscar")->setChecked(false);

    window.control<QAction>("RiskTickParoli")->setChecked(true);
    window.clickKeys({5, 17});
    window.chooseMenu("MenuItem4");  // RESET
    QVERIFY(window.control<QAction>("RiskTickParoli")->isChecked());
    QVERIFY(!window.control<QAction>("RiskTickFlat")->isChecked());
}

// Every plan's colour reads as text on the page and as an outline on the histogram's white.
void RiskTabTest::everyPlanColourReads() {
    WindowDriver window;
    const QColor page = window.control<QWidget>("TabSheet5")->palette().color(QPalette::Window);
    const auto rgb = [](const QColor& c) {
        return veltrix::window::Rgb{static_cast<std::uint8_t>(c.red()),
                                    static_cast<std::uint8_t>(c.green()),
                                    static_cast<std::uint8_t>(c.blue())};
    };
    for (std::size_t plan = 0; plan < palette::PLANS.size(); ++plan) {
        const QColor& colour = palette::PLANS[plan];
        QVERIFY2(contrastRatio(rgb(colour), rgb(page)) >= 4.5, qPrintable(colour.name()));
        QVERIFY2(contrastRatio(rgb(colour), rgb(palette::CHART_BACKGROUND)) >= 4.5,
                 qPrintable(colour.name()));
        for (std::size_t other = 0; other < plan; ++other) QVERIFY(palette::PLANS[other] != colour);
    }
}

void RiskTabTest::refusesAFieldOutOfRangeNamingIt_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* box, const char* typed, const char* message) {
        QTest::newRow(message) << QString::fromLatin1(box) << QString::fromLatin1(typed)
                               << QString::fromLatin1(message);
    };
    row("RiskBankroll", "0", "bankroll: 0 is outside 1..1099511627776");
    row("RiskBankroll", "1099511627777", "bankroll: 1099511627777 is outside 1..1099511627776");
    row("RiskBankroll", "99999999999999999999999", "bankroll: 99999999999999999999999 is outside");
    row("RiskBankroll", "0x10", "bankroll: \"0x10\" is not a whole number 1..1099511627776");
    row("RiskGoal", "-1", "goal: \"-1\" is not a whole number 0..1099511627776");
    row("RiskGoal", "20 units", "goal: \"20 units\" is not a whole number");
    row("RiskSpins", "0", "spins: 0 is outside 1..1000000");
    row("RiskSpins", "1000001", "spins: 1000001 is outside 1..1000000");
    row("RiskSessions", "0", "sessions: 0 is outside 1..100000000");
    row("RiskSessions", "100000001", "sessions: 100000001 is outside 1..100000000");
    row("RiskSessions", "", "sessions: empty");
    row("RiskSeed", "18446744073709551616", "seed: 18446744073709551616 is outside");
    row("RiskSeed", "x", "seed: \"x\" is not a whole number");
}

void RiskTabTest::refusesAFieldOutOfRangeNamingIt() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    WindowDriver window;
    fill(window, {});
    window.control<QLineEdit>(box)->setText(typed);
    ModalBoxCloser closer;
    window.clickButton("RiskRun");
    QTRY_COMPARE(closer.texts().size(), 1);
    QVERIFY2(closer.texts().front().startsWith(message), qPrintable(closer.texts().front()));
    QVERIFY(!window.form().riskRunning());
    QVERIFY(window.form().riskResult() == nullptr);
    // What the player typed is still there to be mended.
    QCOMPARE(window.control<QLineEdit>(box)->text(), typed);
}

void RiskTabTest::cancelStopsARun() {
    WindowDriver window;
    // Never ruined, no goal: 10^8 sessions of 1,000 spins, days of work, and sessions short
    // enough that the progress shows soon even under the sanitizers.
    fill(window, {"1099511627776", "0", "1000", "100000000", "1"});
    window.clickButton("RiskRun");
    QVERIFY(window.form().riskRunning());
    QVERIFY(window.control<QPushButton>("RiskCancel")->isEnabled());
    QVERIFY(!window.control<QPushButton>("RiskRun")->isEnabled());
    // A second RUN while one runs does nothing.
    window.control<QPushButton>("RiskRun")->click();
    QTRY_VERIFY(window.control<QProgressBar>("RiskProgress")->value() > 0);
    window.clickButton("RiskCancel");
    QTRY_VERIFY_WITH_TIMEOUT(!window.form().riskRunning(), 10000);
    QCOMPARE(window.control<QProgressBar>("RiskProgress")->text(), QStringLiteral("cancelled"));
    QVERIFY(window.form().riskResult() == nullptr);
    QVERIFY(window.control<QPushButton>("RiskRun")->isEnabled());
    QVERIFY(!window.control<QPushButton>("RiskCancel")->isEnabled());
    // And the tab runs again after it.
    fill(window, {"100", "20", "50", "20", "1"});
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult() != nullptr);
    QCOMPARE(window.form().riskResult()->plans[0].sessions(), std::uint64_t{20});
}

// Spins and a change of progression during a run reach the table at once; the run goes on
// from the session and settings it started with.
void RiskTabTest::spinsGoOnDuringARunWhichKeepsItsStart() {
    WindowDriver window;
    window.clickKeys({1, 3, 5});
    window.control<QCheckBox>("RiskFromHere")->setChecked(true);
    fill(window, {"100", "20", "1000", "20000", "11"});
    const analysis::StudySetup before = [&] {
        analysis::StudySetup setup = setupOf(window.form().table(), {100, 20, 1000}, 20000, 11);
        setup.start.prelude = window.form().table().log();
        return setup;
    }();
    window.clickButton("RiskRun");
    window.clickKeys({36, 0, 7});
    window.chooseMenu("MenuItem7");  // IMBATTIBILE
    QVERIFY2(window.form().riskRunning(), "the study ended before the spins: make it longer");
    QCOMPARE(window.form().table().spins().size(), std::size_t{6});
    QCOMPARE(window.form().table().progression(), veltrix::Progression::IMBATTIBILE);
    QVERIFY(QTest::qWaitFor([&] { return !window.form().riskRunning(); }, RUN_TIMEOUT_MS));

    const std::optional<analysis::StudyResult> expected = analysis::runStudy(before, 2);
    QVERIFY(expected && window.form().riskResult() != nullptr);
    for (std::size_t plan = 0; plan < analysis::STAKE_PLANS; ++plan)
        QVERIFY(window.form().riskResult()->plans[plan].nets() == expected->plans[plan].nets());
    QCOMPARE(window.form().riskResult()->setting.progression, veltrix::Progression::MARTINGALA);
}

void RiskTabTest::fromHereStartsAtTheOpenSession() {
    WindowDriver window;
    window.clickKeys({1, 3, 5, 7});  // black lost 1 and 2: the next bet is 4 on black
    fill(window, {"100", "0", "1", "300", "5"});
    const analysis::SessionRules rules{100, 0, 1};
    analysis::StudySetup fromHere = setupOf(window.form().table(), rules, 300, 5);
    fromHere.start.prelude = window.form().table().log();
    const analysis::StudySetup fresh = setupOf(window.form().table(), rules, 300, 5);

    window.control<QCheckBox>("RiskFromHere")->setChecked(true);
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult() != nullptr);
    const std::vector<veltrix::Amount> nets = window.form().riskResult()->plans[0].nets();
    QVERIFY(nets == analysis::runStudy(fromHere, 1)->plans[0].nets());
    // One spin each: the first bet is the open session's pending 4 on black, never the 1 unit
    // a fresh table stakes.
    for (const veltrix::Amount net : nets)
        QVERIFY2(net == 4 || net == -4, qPrintable(QString::number(net)));
    QVERIFY(nets != analysis::runStudy(fresh, 1)->plans[0].nets());
    // The tool cannot start from an open session, so no command line stands for this study.
    QCOMPARE(window.control<QProgressBar>("RiskProgress")->toolTip(),
             QStringLiteral("from the open session as it stood: no veltrix-replay command"));

    window.control<QCheckBox>("RiskFromHere")->setChecked(false);
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult()->plans[0].nets() ==
            analysis::runStudy(fresh, 1)->plans[0].nets());
}

// With every pair switched off nothing is staked; the tooltip's command still says so to the
// tool, whose default would be every pair on, and the tool prints what the tab shows.
void RiskTabTest::toolTipCommandGivesTheShownStudyWithEveryPairOff() {
    WindowDriver window;
    window.setChances(false, false, false);
    fill(window, {"100", "20", "50", "30", "9"});
    QVERIFY(runToTheEnd(window));
    const QString command = window.control<QProgressBar>("RiskProgress")->toolTip();
    QVERIFY2(command.contains(QStringLiteral(" --chances= ")), qPrintable(command));
    QStringList arguments = command.split(QLatin1Char(' '));
    QCOMPARE(arguments.takeFirst(), QStringLiteral("veltrix-replay"));
    const std::vector<Row> rows = rowsOf(replayToolOutput(arguments));
    QCOMPARE(rows.size(), std::size_t{2});
    QCOMPARE(rows[0]["time"], QStringLiteral("30"));
    QCOMPARE(shown(window, "Goal", "System"),
             withInterval(rows[0]["p_goal"], rows[0]["p_goal_low"], rows[0]["p_goal_high"]));
    QCOMPARE(shown(window, "Net", "System"),
             withInterval(rows[0]["mean_net"], rows[0]["mean_net_low"], rows[0]["mean_net_high"]));
}

// Every figure reads whole at the window's designed size and at its smallest, those of a study
// with a bankroll of a billion units among them; and at the designed size, nine plans' rows of
// the longest figures a study can give (a bankroll of 2^40 lost, on either end of an interval).
void RiskTabTest::largeNumbersReadWhole() {
    WindowDriver window;
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        if (plan != analysis::StakePlan::SYSTEM)
            window.control<QAction>(QStringLiteral("RiskTick") + planObjectWord(plan))
                ->setChecked(plan == analysis::StakePlan::FLAT ||
                             plan == analysis::StakePlan::MARTINGALE);
    }
    fill(window, {"1000000000", "1000000000", "100000", "100", "3"});
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult() != nullptr);
    const auto elided = [&](const std::vector<QSize>& sizes) {
        for (const QSize size : sizes) {
            window.form().resize(size.expandedTo(window.form().minimumSizeHint()));
            QCoreApplication::processEvents();
            for (FittedLabel* cell : window.form().findChildren<FittedLabel*>()) {
                if (cell->objectName().startsWith(QLatin1String("Risk")) &&
                    cell->isVisibleTo(&window.form()) && cell->isElided())
                    return cell->objectName() + QLatin1Char(' ') + cell->lines().join(u'|');
            }
        }
        return QString();
    };
    QCOMPARE(elided({QSize(TForm1::CLIENT_WIDTH, 0), QSize(1, 1)}), QString());

    // Two sessions of every plan that lose the largest bankroll, or all but a unit of it.
    analysis::StudyResult longest;
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        longest.order.push_back(plan);
        for (const veltrix::Amount net : {veltrix::Amount{-1099511627776}, -1099511627775})
            longest.plans[static_cast<std::size_t>(plan)].add(
                {analysis::SessionEnd::RUIN, net, 1099511627776, 1000000, 1099511627776, 100});
    }
    auto* figures = window.control<PlanFiguresTable>("RiskFigures");
    figures->setPlans(longest.order);
    figures->showStudy(&longest);
    QVERIFY(figures->cell(analysis::StakePlan::SYSTEM, 3)->lines().value(0).size() >= 17);
    const QSize designed(TForm1::CLIENT_WIDTH,
                         TForm1::CLIENT_HEIGHT + window.form().menuBar()->sizeHint().height());
    QCOMPARE(elided({designed}), QString());
}

// Blanks around a number and full-width digits are read as veltrix-replay reads the same text.
void RiskTabTest::fieldsReadWhatTheToolReads() {
    WindowDriver window;
    fill(window, {"100", "20", "40", " 30\t", "11"});
    auto* seed = window.control<QLineEdit>("RiskSeed");
    seed->clear();
    seed->setFocus();
    for (int i = 0; i < 2; ++i)  // "11" typed on a full-width layout
        QTest::sendKeyEvent(QTest::Click, seed, Qt::Key_unknown, QStringLiteral("\uFF11"),
                            Qt::NoModifier);
    QCOMPARE(seed->text(), QStringLiteral("11"));
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult() != nullptr);
    QCOMPARE(window.form().riskResult()->plans[0].sessions(), std::uint64_t{30});
    const std::vector<Row> rows = rowsOf(replayToolOutput(
        {"--sessions= 30\t", "--bankroll=100", "--goal=20", "--spins=40", "--random", "--seed=11",
         "--progression=martingala", "--rid=1", "--chances=rn"}));
    QCOMPARE(rows.size(), std::size_t{2});
    QCOMPARE(shown(window, "Goal", "System").value(0), rows[0]["p_goal"]);
    QCOMPARE(shown(window, "Net", "Flat").value(0), rows[1]["mean_net"]);
}

// The largest seed shows whole in the progress bar, at the designed size and at the smallest:
// alone where "seed" and it do not both fit.
void RiskTabTest::aLongSeedReadsWhole() {
    WindowDriver window;
    fill(window, {"100", "20", "20", "10", "7"});
    QVERIFY(runToTheEnd(window));
    auto* progress = window.control<FittedProgressBar>("RiskProgress");
    QCOMPARE(progress->shownText(), QStringLiteral("seed 7"));
    fill(window, {"100", "20", "20", "10", "18446744073709551615"});
    QVERIFY(runToTheEnd(window));
    for (const QSize size : {QSize(TForm1::CLIENT_WIDTH, 0), QSize(1, 1)}) {
        window.form().resize(size.expandedTo(window.form().minimumSizeHint()));
        QCoreApplication::processEvents();
        const QStringList whole{QStringLiteral("seed 18446744073709551615"),
                                QStringLiteral("18446744073709551615")};
        QVERIFY2(whole.contains(progress->shownText()), qPrintable(progress->shownText()));
        QVERIFY(!progress->isElided());
    }
}

// The largest bankroll and goal read whole in their boxes at the window's designed size.
void RiskTabTest::theLargestFieldsReadWholeAtTheDesignedSize() {
    WindowDriver window;
    fill(window, {"1099511627776", "1099511627776", "1000000", "100000000", "1"});
    window.form().resize(TForm1::CLIENT_WIDTH,
                         TForm1::CLIENT_HEIGHT + window.form().menuBar()->sizeHint().height());
    window.form().show();
    QCoreApplication::processEvents();
    window.control<QWidget>("RiskRun")->setFocus();  // a box shows its number fitted without focus
    for (const char* name : {"RiskBankroll", "RiskGoal", "RiskSpins", "RiskSessions"}) {
        const auto* box = window.control<FittedLineEdit>(QString::fromLatin1(name));
        QVERIFY2(!box->isElided(), name);
    }
}

// At the window's smallest size, a study of the largest bankroll under all nine plans, Oscar's
// mean net in the millions among them: every figure of the table and the note of the law's
// means read whole, none cut.
void RiskTabTest::everyFigureOfTheLargestBankrollReadsWholeAtTheSmallestSize() {
    WindowDriver window;
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        if (plan != analysis::StakePlan::SYSTEM)
            window.control<QAction>(QStringLiteral("RiskTick") + planObjectWord(plan))
                ->setChecked(true);
    }
    fill(window, {"1099511627776", "1099511627776", "100000", "100", "5"});
    QVERIFY(runToTheEnd(window));
    QVERIFY(window.form().riskResult() != nullptr);
    window.form().resize(window.form().minimumSizeHint());
    window.form().show();
    QCoreApplication::processEvents();
    const QSize smallest = window.form().size();
    QStringList cut;
    for (FittedLabel* cell : window.form().findChildren<FittedLabel*>()) {
        if (cell->objectName().startsWith(QLatin1String("Risk")) &&
            cell->isVisibleTo(&window.form()) && cell->isElided())
            cut.append(cell->objectName() + QLatin1Char(' ') + cell->lines().join(u'|'));
    }
    // The fields too: a 13-digit bankroll and goal whole in their boxes, not only in tooltips.
    for (FittedLineEdit* box : window.form().findChildren<FittedLineEdit*>()) {
        if (box->objectName().startsWith(QLatin1String("Risk")) && box->isElided())
            cut.append(box->objectName() + QLatin1Char(' ') + box->shownText());
    }
    QVERIFY2(
        cut.isEmpty(),
        qPrintable(QStringLiteral("at %1 x %2: ").arg(smallest.width()).arg(smallest.height()) +
                   cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(RiskTabTest)
#include "risk_tab_test.moc"
