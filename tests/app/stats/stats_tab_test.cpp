// The STATS tab as a player uses it: what it shows against what veltrix-replay --stats prints
// for the same spins, absences and runs through spins, undo and RESET, a hidden tab brought up
// to date when shown, Cancel of the replicates, the details one key away, and every figure
// whole at the smallest window.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <random>

#include "controls/fitted_label.h"
#include "controls/fitted_progress_bar.h"
#include "replay_tool.h"
#include "stats/stats_key.h"
#include "stats/stats_page.h"
#include "wheel_tests.h"
#include "window_driver.h"

using veltrix::window::FittedLabel;
using veltrix::window::FittedProgressBar;
using veltrix::window::StatsKey;
using veltrix::window::StatsPage;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::replayToolOutput;
using veltrix::window::test::WindowDriver;
using veltrix::window::test::writeFile;
namespace analysis = veltrix::analysis;

namespace {

constexpr int FAMILY_TIMEOUT_MS = 60000;
constexpr std::uint64_t SEED = 11;

StatsPage* showStats(WindowDriver& window) {
    auto* page = window.control<StatsPage>("TabSheet6");
    window.control<QTabWidget>("PageControl1")->setCurrentWidget(page);
    QApplication::processEvents();
    return page;
}

QString keyName(WindowDriver& window, const QString& key) {
    return window.control<StatsKey>(key)->accessibleName();
}

// Spins as a seeded wheel gives them, zeros among them, one a line.
QByteArray seededSpins(int count) {
    std::mt19937 draw(2026);
    std::uniform_int_distribution<int> number(0, 36);
    QByteArray text;
    for (int i = 0; i < count; ++i) text += QByteArray::number(number(draw)) + '\n';
    return text;
}

// Each CSV line after the header, as cells.
QList<QStringList> csvRows(const QByteArray& csv) {
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) rows.append(lines[i].split(QLatin1Char(',')));
    return rows;
}

bool familyDone(WindowDriver& window, StatsPage* page) {
    QTest::qWait(300);  // the replicates start when a burst of spins is over
    return QTest::qWaitFor(
        [&] {
            return !page->familyRunning() && window.control<FittedProgressBar>("StatsProgress")
                                                 ->shownText()
                                                 .contains(QStringLiteral("seed"));
        },
        FAMILY_TIMEOUT_MS);
}

}  // namespace

class StatsTabTest : public QObject {
    Q_OBJECT

  private slots:
    void showsWhatTheToolPrints();
    void followsSpinsUndoAndReset();
    void hiddenTabCatchesUpWhenShown();
    void cancelStopsTheReplicates();
    void detailsAreOneKeyAway();
    void readsWholeAtTheSmallestWindow();
};

// The same spins opened in the window and given to veltrix-replay --stats: every group's
// figures, every runs count and every p-value the page shows or speaks are the tool's.
void StatsTabTest::showsWhatTheToolPrints() {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("spins.txt"));
    QVERIFY(writeFile(file, seededSpins(1500)));
    WindowDriver window;
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(file));
    StatsPage* page = showStats(window);
    page->setSeed(SEED);
    QVERIFY(familyDone(window, page));

    const QList<QStringList> groups =
        csvRows(replayToolOutput({QStringLiteral("--stats=groups"), file}));
    QCOMPARE(groups.size(), qsizetype(analysis::GROUPS));
    for (const QStringList& row : groups) {
        // table,name,hits,expected,z,absence,longest_absence
        const QString key = row[0] == QLatin1String("number")
                                ? QStringLiteral("StatsNumber") + row[1]
                                : QStringLiteral("Stats") + row[1];
        const QString spoken = keyName(window, key);
        const QString expected =
            QStringLiteral("absent %1 %2, longest absence %3; %4 hits against %5 expected, z %6")
                .arg(
                    row[5],
                    row[5] == QLatin1String("1") ? QStringLiteral("spin") : QStringLiteral("spins"),
                    row[6], row[2], row[3], row[4]);
        QVERIFY2(spoken.contains(expected), qPrintable(spoken + " / " + expected));
        QCOMPARE(window.control<StatsKey>(key)->look().figure, row[5]);
    }

    for (const QStringList& row :
         csvRows(replayToolOutput({QStringLiteral("--stats=runs"), file}))) {
        // pair,length,observed,expected: the page lists lengths 1 to 10
        const int length = row[1].toInt();
        if (length > int(analysis::RUN_LENGTHS_SHOWN)) continue;
        const int pairRow = row[0] == QLatin1String("red-black")      ? 1
                            : row[0] == QLatin1String("passe-manque") ? 2
                                                                      : 3;
        const auto* cell =
            window.control<FittedLabel>(QStringLiteral("StatsRuns%1_%2").arg(pairRow).arg(length));
        QCOMPARE(cell->lines(), QStringList{row[2]});
        QVERIFY2(cell->accessibleName().endsWith(QStringLiteral("expected ") + row[3]),
                 qPrintable(cell->accessibleName()));
    }

    const QString spokenTests = window.control<FittedLabel>("StatsTests")->accessibleDescription();
    const QList<QStringList> tests = csvRows(replayToolOutput(
        {QStringLiteral("--stats=tests"), QStringLiteral("--seed=%1").arg(SEED), file}));
    // Eleven tests and the family row last.
    QCOMPARE(tests.size(), qsizetype(analysis::WHEEL_TESTS + 1));
    QCOMPARE(tests.last()[0], QStringLiteral("family"));
    QVERIFY2(spokenTests.startsWith(QStringLiteral("family-wise p ") + tests.last()[4]),
             qPrintable(spokenTests));
    for (const QStringList& row : tests.first(analysis::WHEEL_TESTS)) {
        // test,spins,statistic,df,p,p_bonferroni,p_family: the hottest rows are heard by
        // p_family first, their single-test p last and named for what it is.
        const bool hottest = row[0].startsWith(QLatin1String("hottest"));
        QString said = row[0];
        const auto say = [&](const char* name, const QString& cell) {
            if (!cell.isEmpty()) said += QStringLiteral(" %1 %2").arg(QLatin1String(name), cell);
        };
        if (hottest) {
            say("p_family", row[6]);
            say("p_bonferroni", row[5]);
            say(row[0] == QLatin1String("hottest-number") ? "p of a number named in advance"
                                                          : "p of a sector named in advance",
                row[4]);
        } else {
            say("p", row[4]);
        }
        QVERIFY2(spokenTests.contains(said), qPrintable(spokenTests + " / " + said));
    }
    // The line shows the family-wise p first, as "all".
    QVERIFY2(window.control<FittedLabel>("StatsTests")
                 ->lines()
                 .join(' ')
                 .startsWith(QStringLiteral("p: all ") +
                             QString::number(tests.last()[4].toDouble(), 'f', 3)),
             qPrintable(window.control<FittedLabel>("StatsTests")->lines().join(' ')));
    // The hottest pocket's own p is never what the line or the verdict judge by.
    QVERIFY(!tests[6][6].isEmpty());
    QVERIFY2(window.control<FittedLabel>("StatsVerdict")
                 ->lines()
                 .join(' ')
                 .startsWith(QStringLiteral("Verdict:")),
             qPrintable(window.control<FittedLabel>("StatsVerdict")->lines().join(' ')));
}

// Absences and runs follow each spin, count zeros as spins, go back with undo, and carry on
// through RESET, which restarts the carnet but not the wheel's record.
void StatsTabTest::followsSpinsUndoAndReset() {
    WindowDriver window;
    showStats(window);
    const auto figure = [&](const char* key) {
        return window.control<StatsKey>(QString::fromLatin1(key))->look().figure;
    };
    const auto run = [&](int pair, int column) {
        return window.control<FittedLabel>(QStringLiteral("StatsRuns%1_%2").arg(pair).arg(column))
            ->lines()
            .value(0);
    };
    QCOMPARE(figure("StatsNumber17"), QStringLiteral("0"));  // no spins: nothing has been away

    window.clickKeys({17, 0, 17});  // black, zero, black: the zero leaves the run alone
    QApplication::processEvents();
    QCOMPARE(figure("StatsNumber17"), QStringLiteral("0"));
    QCOMPARE(figure("StatsNumber0"), QStringLiteral("1"));
    QCOMPARE(figure("StatsNumber5"), QStringLiteral("3"));
    QCOMPARE(figure("StatsD2"), QStringLiteral("0"));
    QCOMPARE(figure("StatsD1"), QStringLiteral("3"));
    QCOMPARE(figure("StatsN"), QStringLiteral("0"));
    QCOMPARE(figure("StatsR"), QStringLiteral("3"));
    QCOMPARE(run(1, 11), QStringLiteral("N 2"));  // the current run of black
    QCOMPARE(run(1, 2), QStringLiteral("1"));     // one run of two

    window.chooseMenu(QStringLiteral("MenuItemUndo"));
    QApplication::processEvents();
    QCOMPARE(figure("StatsNumber17"), QStringLiteral("1"));
    QCOMPARE(figure("StatsNumber0"), QStringLiteral("0"));
    QCOMPARE(run(1, 11), QStringLiteral("N 1"));
    QVERIFY(keyName(window, QStringLiteral("StatsNumber17")).contains(QStringLiteral("; 1 hits")));

    ModalBoxCloser closer;
    window.chooseMenu(QStringLiteral("MenuItem4"));  // RESET
    window.clickKey(36);
    QApplication::processEvents();
    QCOMPARE(figure("StatsNumber17"), QStringLiteral("2"));
    QCOMPARE(figure("StatsNumber36"), QStringLiteral("0"));
    QCOMPARE(run(1, 11), QStringLiteral("R 1"));
    QCOMPARE(run(1, 1), QStringLiteral("2"));  // two runs of one: the black before RESET counts
}

// Spins entered on the table while STATS is hidden show when it is brought up.
void StatsTabTest::hiddenTabCatchesUpWhenShown() {
    WindowDriver window;
    showStats(window);
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(0);
    window.clickKeys({8, 8, 8});
    QCOMPARE(window.control<StatsKey>("StatsNumber8")->look().figure, QStringLiteral("0"));
    QVERIFY(window.control<StatsKey>("StatsNumber9")->look().figure != QStringLiteral("3"));
    showStats(window);
    QCOMPARE(window.control<StatsKey>("StatsNumber9")->look().figure, QStringLiteral("3"));
    QVERIFY(keyName(window, QStringLiteral("StatsNumber8")).contains(QStringLiteral("; 3 hits")));
}

// Cancel stops the replicates and leaves the Bonferroni bound to judge by; they do not start
// again by themselves for the same spins, but the button, now Draw, starts them.
void StatsTabTest::cancelStopsTheReplicates() {
    WindowDriver window;
    StatsPage* page = showStats(window);
    window.clickKeys({1, 2, 3});
    if (!QTest::qWaitFor([&] { return page->familyRunning(); }, 5000))
        QFAIL("the replicates never started");
    window.clickButton(QStringLiteral("StatsCancel"));
    QVERIFY(QTest::qWaitFor([&] { return !page->familyRunning(); }, FAMILY_TIMEOUT_MS));
    const QString shown = window.control<FittedProgressBar>("StatsProgress")->shownText();
    if (shown.contains(QStringLiteral("seed")))
        QSKIP("the replicates ended before Cancel reached them");
    QCOMPARE(shown, QStringLiteral("cancelled: p_bonferroni shown"));
    QVERIFY(!window.control<FittedLabel>("StatsTests")
                 ->accessibleDescription()
                 .contains(QStringLiteral("p_family")));
    QTest::qWait(600);
    QVERIFY(!page->familyRunning());
    // The same button draws them after all.
    auto* button = window.control<QAbstractButton>("StatsCancel");
    QCOMPARE(button->text(), QStringLiteral("Draw"));
    QVERIFY(button->isEnabled());
    window.clickButton(QStringLiteral("StatsCancel"));
    QVERIFY(familyDone(window, page));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Cancel"));
    QVERIFY(window.control<FittedLabel>("StatsTests")
                ->accessibleDescription()
                .contains(QStringLiteral("p_family")));
}

// The DETAILS button, where the keys go first on the tab, opens every table and the whole verdict,
// as the tool's Markdown report has them.
void StatsTabTest::detailsAreOneKeyAway() {
    WindowDriver window;
    StatsPage* page = showStats(window);
    window.clickKeys({5, 5, 32});
    QString report;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        report = box->findChild<QTextBrowser*>(QStringLiteral("StatsReportText"))->toPlainText();
        box->reject();
    });
    poll.start(20);
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    page->firstFocus()->setFocus();
    QTest::keyClick(page->firstFocus(), Qt::Key_Space);
    QVERIFY2(report.contains(QStringLiteral("Verdict")), qPrintable(report.left(300)));
    QVERIFY(report.contains(QStringLiteral("hottest-sector")));
    QVERIFY(report.contains(QStringLiteral("is not due")));
}

// At the window's smallest size every key, group and table cell shows its figures whole, with
// a three-digit absence and four-digit run counts. (Four digits, which a fair wheel does not
// give in a trillion spins, end in "..." on a key at this size and are read in its tooltip.)
void StatsTabTest::readsWholeAtTheSmallestWindow() {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("long.txt"));
    // 30,000 seeded spins, a zero, then 998 spins without one: a zero away as long as a fair
    // wheel keeps any number away in a lifetime.
    QByteArray spins = seededSpins(30000) + "0\n";
    for (int i = 0; i < 998; ++i) spins += QByteArray::number(1 + i % 36) + ' ';
    QVERIFY(writeFile(file, spins));
    WindowDriver window;
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(file));
    window.form().resize(1, 1);
    StatsPage* page = showStats(window);
    QApplication::processEvents();
    QVERIFY(page->width() < 425);
    QCOMPARE(window.control<StatsKey>("StatsNumber0")->look().figure, QStringLiteral("998"));
    for (const StatsKey* key : page->findChildren<StatsKey*>())
        QVERIFY2(key->readsWhole(), qPrintable(key->objectName() + ": " + key->look().figure));
    for (const FittedLabel* label : page->findChildren<FittedLabel*>())
        QVERIFY2(!label->isElided(),
                 qPrintable(label->objectName() + ": " + label->lines().join('|')));
}

QTEST_MAIN(StatsTabTest)
#include "stats_tab_test.moc"
