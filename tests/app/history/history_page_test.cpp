// The HISTORY tab over a real archive on a temporary folder: sessions newest first, the totals
// of ISO weeks and months against hand counts (local time in UTC here), Open and Delete only
// after the player's yes, the statement written or the failure said with the file's name, and
// plainly "no archive" without one.

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "archive.h"
#include "history/history_chart.h"
#include "history/history_model.h"
#include "history/history_page.h"
#include "statement.h"

using veltrix::archive::Archive;
using veltrix::archive::SessionHead;
using veltrix::window::HISTORY_COLUMNS;
using veltrix::window::HistoryModel;
using veltrix::window::HistoryPage;
using veltrix::window::HistoryView;

namespace {

// What differs between the archived sessions; init fills in the rest of each SessionHead from
// these fields.
struct Played {
    // Seconds since 1970, to which init adds the length of the session.
    std::int64_t started;  // UTC
    const char* wheel;
    std::int64_t spins;
    veltrix::Amount turnover;
    veltrix::Amount net;
};

// Monday 4 January 2027 opens ISO week 2027-W01; 31 December 2026 and 1 January 2027 are in
// 2026-W53 (2026 began on a Thursday).
constexpr Played PLAYED[] = {
    {1798718400, "Baden 3", 100, 370, -10},      // Thu 2026-12-31 12:00
    {1798804800, "Baden 3", 50, 185, 20},        // Fri 2027-01-01 12:00
    {1799092800, "Wiesbaden 1", 200, 740, -30},  // Mon 2027-01-04 20:00
    {1799611200, "Baden 3", 10, 37, 5},          // Sun 2027-01-10 20:00
    {1799697600, "Baden 3", 300, 1110, 7},       // Mon 2027-01-11 20:00
};

}  // namespace

// QtTest calls initTestCase once, then init before each test function and again before each of its
// data rows. A test may therefore delete or add sessions without changing what the next one finds.
class HistoryPageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void listsSessionsNewestFirst();
    void totalsByWeekAndMonth_data();
    void totalsByWeekAndMonth();
    void chartSumsTheLaw();
    void showsMoneyBesideUnits();
    void openAndDeleteAfterConfirmation();
    void exportWritesOrSaysWhy();
    void saysNoArchive();

  private:
    // One folder for the whole run. As the first member it is destroyed last, after the page and
    // the archive that has its file there.
    QTemporaryDir dir_;
    // Declared before page_, which is given a plain pointer to it: members go in reverse order, so
    // at the end of the run the page goes first.
    std::unique_ptr<Archive> archive_;
    std::unique_ptr<HistoryPage> page_;
};

// Dates and weeks are shown in local time, so the zone is fixed before any page exists, and tzset
// makes the C library read it. In a zone four hours ahead, Sunday 10 January 20:00 would be Monday
// 00:00 and its session would move from W01 to W02.
void HistoryPageTest::initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
}

void HistoryPageTest::init() {
    QVERIFY(dir_.isValid());
    // A new file name for each call, since the folder is shared: sessions left by an earlier test
    // would otherwise be counted again.
    const QString path = dir_.filePath(QStringLiteral("archive-%1.sqlite").arg(std::rand()));
    // A fixed time in place of the real clock: 2027-01-15 08:00 UTC, later than the end of each
    // session in PLAYED.
    archive_ = Archive::open(path.toStdString(), [] { return std::int64_t{1800000000}; });
    QVERIFY(archive_->canWrite());
    for (const Played& played : PLAYED) {
        SessionHead head;
        head.started = played.started;
        // Ninety minutes each, which is where the expected times come from: 1:30 for one session,
        // 3:00 for two, 6:00 for four.
        head.ended = played.started + 90 * 60;
        head.wheel = played.wheel;
        head.figures.sessions = 1;
        head.figures.enteredSpins = played.spins;
        head.figures.bets = played.spins;
        head.figures.turnover = played.turnover;
        head.figures.net = played.net;
        // The mean is the loss of one unit in 37 staked, so a turnover of 1110 gives -30. The
        // variance on the next line is a plain round figure, two per unit staked, that keeps the
        // expected values easy to work out by hand.
        head.figures.lawMeanNet = -static_cast<double>(played.turnover) / 37;
        head.figures.lawVariance = static_cast<double>(played.turnover) * 2;
        QVERIFY(archive_->write(head, {}, {}));
    }
    page_ = std::make_unique<HistoryPage>();
    // Answers yes at once, so no question waits for a player; a test about the question sets its
    // own confirmer.
    page_->setConfirmer([](const QString&) { return true; });
    page_->setArchive(archive_.get());
    page_->resize(431, 230);
    page_->show();
    // The window must really be on screen: isVisible is false for a child of a hidden window, and
    // key clicks are sent to the table in a later test.
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
}

// PLAYED runs from oldest to newest, so row 0 must be its last entry and row 4 its first.
void HistoryPageTest::listsSessionsNewestFirst() {
    const HistoryModel& model = page_->model();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), HISTORY_COLUMNS);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2027-01-11 20:00"));
    QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("2026-12-31 12:00"));
    // The last column is the distance of the net from its mean in standard deviations: the mean is
    // -1110 / 37 = -30, the variance 2220, so (7 + 30) / 47.1 = 0.785, shown as +0.79.
    const QStringList newest{QStringLiteral("2027-01-11 20:00"),
                             QStringLiteral("Baden 3"),
                             QStringLiteral("1:30"),
                             QStringLiteral("300"),
                             QStringLiteral("1110"),
                             QStringLiteral("7"),
                             QStringLiteral("+0.79")};
    for (int column = 0; column < HISTORY_COLUMNS; ++column)
        QCOMPARE(model.index(0, column).data().toString(), newest[column]);
    // Every number whole: each column at least as wide as its widest text.
    const auto* view = page_->findChild<QTableView*>(QStringLiteral("HistoryTable"));
    // Measured in the table's own font, since another font would give widths that say nothing
    // about these columns.
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < HISTORY_COLUMNS; ++column)
            QVERIFY(view->columnWidth(column) >=
                    metrics.horizontalAdvance(model.index(row, column).data().toString()));
}

// QtTest finds this function by its _data ending and runs totalsByWeekAndMonth once for each row
// added here.
void HistoryPageTest::totalsByWeekAndMonth_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("rows");  // when|wheel|time|spins|turnover|net
    // W53 joins two calendar years: 100 + 50 spins, 370 + 185 turnover, -10 + 20 net. W01 holds
    // the sessions of 4 and 10 January, with a net of -30 + 5 = -25.
    QTest::newRow("weeks") << int(HistoryView::WEEKS)
                           << QStringList{"2027-W02|1 session|1:30|300|1110|7",
                                          "2027-W01|2 sessions|3:00|210|777|-25",
                                          "2026-W53|2 sessions|3:00|150|555|10"};
    // Here 1 January counts with 2027, unlike in the weeks, so January has four sessions: 50 + 200
    // + 10 + 300 = 560 spins and a net of 20 - 30 + 5 + 7 = 2.
    QTest::newRow("months") << int(HistoryView::MONTHS)
                            << QStringList{"2027-01|4 sessions|6:00|560|2072|2",
                                           "2026-12|1 session|1:30|100|370|-10"};
}

void HistoryPageTest::totalsByWeekAndMonth() {
    QFETCH(int, view);
    QFETCH(QStringList, rows);
    page_->setView(static_cast<HistoryView>(view));
    const HistoryModel& model = page_->model();
    QCOMPARE(model.rowCount(), rows.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList shown;
        // Six columns, as the expected rows leave out the seventh, the distance from the mean.
        for (int column = 0; column < 6; ++column)
            shown << model.index(row, column).data().toString();
        QCOMPARE(shown.join(QLatin1Char('|')), rows[row]);
    }
    // A period has no session to open.
    page_->selectRow(0);
    // Zero is the answer for "no session"; the Open button must be off for the same selection.
    QCOMPARE(page_->selectedSession(), std::int64_t{0});
    QVERIFY(!page_->findChild<QAbstractButton*>(QStringLiteral("HistoryOpen"))->isEnabled());
}

// Each point is a running total up to its session, which is why there are as many points as
// sessions.
void HistoryPageTest::chartSumsTheLaw() {
    const auto& points = page_->chart().points();
    QCOMPARE(points.size(), std::size_t{5});
    // Oldest first: the last point sums every session.
    QCOMPARE(points.front().net, -10.0);
    // -10 + 20 - 30 + 5 + 7 = -8.
    QCOMPARE(points.back().net, -8.0);
    // The five turnovers add up to 2442, so the mean is -66. A fuzzy comparison is needed because
    // the chart may add the five means one by one, with their rounding.
    QVERIFY(qFuzzyCompare(points.back().mean, -2442.0 / 37));
    // Variances add up, standard deviations don't: the total is the root of 4884, about 69.9, and
    // not the sum of five roots.
    QVERIFY(qFuzzyCompare(points.back().sd, std::sqrt(2442.0 * 2)));
    QVERIFY(page_->chart().accessibleDescription().contains(QStringLiteral("5 sessions")));
}

// Money in each turnover and net cell's tooltip and accessible text, each session at its own
// unit value; the cells keep their units, so every number still reads whole.
void HistoryPageTest::showsMoneyBesideUnits() {
    SessionHead head;
    // Forty minutes after the start of the newest session in PLAYED, so this one takes row 0 and
    // the former newest moves to row 1.
    head.started = 1799700000;  // Mon 2027-01-11 20:40, in 2027-W02
    head.ended = head.started + 600;
    head.wheel = "Baden 3";
    head.figures.sessions = 1;
    head.figures.enteredSpins = 10;
    head.figures.turnover = 40;
    head.figures.net = -4;
    // The unit value is in hundredths: 40 units at 50 make 20.00 EUR, and -4 units make -2.00 EUR.
    head.money = {50, "EUR"};
    QVERIFY(archive_->write(head, {}, {}));
    page_->refresh();
    // This reference is used again after setView below, so the page has to keep the same model
    // object when the view changes.
    const HistoryModel& model = page_->model();
    using veltrix::window::NET;
    using veltrix::window::TURNOVER;
    QCOMPARE(model.index(0, TURNOVER).data().toString(), QStringLiteral("40"));
    QCOMPARE(model.index(0, TURNOVER).data(Qt::ToolTipRole).toString(),
             QStringLiteral("turnover 40 (20.00 EUR)"));
    QCOMPARE(model.index(0, NET).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("net -4 (-2.00 EUR)"));
    // A session played in units alone has no money to show.
    QVERIFY(model.index(1, NET).data(Qt::ToolTipRole).isNull());
    QCOMPARE(model.index(1, NET).data(Qt::AccessibleTextRole).toString(), QStringLiteral("net 7"));
    // The earlier total of -8 and this session's -4.
    QCOMPARE(page_->chart().points().back().net, -12.0);
    QVERIFY(
        page_->chart().accessibleDescription().contains(QStringLiteral("net -12 (-2.00 mixed)")));
    QVERIFY(page_->chart().toolTip().contains(QStringLiteral("net -12 (-2.00 mixed)")));

    // The week of both: its money is the one session's, and "mixed", since the other carries none.
    page_->setView(HistoryView::WEEKS);
    // The units are those of both sessions, 1110 + 40, while the money is that of the 40 alone.
    QCOMPARE(model.index(0, TURNOVER).data(Qt::ToolTipRole).toString(),
             QStringLiteral("turnover 1150 (20.00 mixed)"));
    QVERIFY(model.index(1, TURNOVER).data(Qt::ToolTipRole).isNull());
}

// The page only asks and emits signals; it deletes nothing itself. The test plays the window's
// part by removing the session from the archive and calling refresh.
void HistoryPageTest::openAndDeleteAfterConfirmation() {
    QSignalSpy opened(page_.get(), &HistoryPage::openSession);
    QSignalSpy deleted(page_.get(), &HistoryPage::deleteSession);
    QSignalSpy deletedAll(page_.get(), &HistoryPage::deleteAllSessions);
    // The archive lists its sessions newest first, as the page does, so index and row agree. Both
    // ids are read before anything is removed.
    const std::int64_t newest = archive_->sessions().front().id;
    const std::int64_t second = archive_->sessions()[1].id;

    auto* view = page_->findChild<QTableView*>(QStringLiteral("HistoryTable"));
    page_->selectRow(1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).value<std::int64_t>(), second);

    page_->selectRow(0);
    bool answer = false;
    QString asked;
    // The lambda holds answer and asked by reference, so the test can change its mind between
    // clicks without setting a new confirmer.
    page_->setConfirmer([&](const QString& question) {
        asked = question;
        return answer;
    });
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("HistoryDelete")),
                      Qt::LeftButton);
    // The question must name the session by its start, or the player could not tell which one is
    // about to go.
    QVERIFY(asked.contains(QStringLiteral("2027-01-11 20:00")));
    QCOMPARE(deleted.size(), 0);  // the player said no
    answer = true;
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("HistoryDelete")),
                      Qt::LeftButton);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).value<std::int64_t>(), newest);

    // The window deletes and says refresh: the page reads the archive anew.
    QVERIFY(archive_->remove(newest));
    page_->refresh();
    QCOMPARE(page_->model().rowCount(), 4);

    answer = false;
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("HistoryDeleteAll")),
                      Qt::LeftButton);
    QCOMPARE(deletedAll.size(), 0);
    answer = true;
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("HistoryDeleteAll")),
                      Qt::LeftButton);
    QCOMPARE(deletedAll.size(), 1);
    // Four, not five: one session was removed above, and the question counts what is left.
    QVERIFY(asked.contains(QStringLiteral("4 sessions")));
}

void HistoryPageTest::exportWritesOrSaysWhy() {
    QSignalSpy problems(page_.get(), &HistoryPage::problem);
    const QString csv = dir_.filePath(QStringLiteral("statement.csv"));
    // The export follows the view on show, so the expected text below is built with the same
    // period.
    page_->setView(HistoryView::WEEKS);
    // Takes the place of the save dialog, which would wait for a player.
    page_->setSaveChooser([&](const QString&, const QString&) { return csv; });
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("HistoryExport")),
                      Qt::LeftButton);
    QCOMPARE(problems.size(), 0);
    std::ifstream written(csv.toStdString());
    std::stringstream text;
    text << written.rdbuf();
    const std::vector<SessionHead> all = archive_->sessions();
    // Nothing is selected, so the whole archive goes into the file, compared with the statement
    // text byte for byte.
    QCOMPARE(text.str(), veltrix::archive::statementCsv(all, veltrix::archive::Period::WEEKS));

    // A selected week: its sessions alone, as Markdown.
    page_->selectRow(1);
    // exportStatement gets nothing but a path, so the .md ending is what asks for Markdown.
    const QString markdown = dir_.filePath(QStringLiteral("week.md"));
    QVERIFY(page_->exportStatement(markdown));
    std::ifstream week(markdown.toStdString());
    std::stringstream weekText;
    weekText << week.rdbuf();
    // all[0] is the session of 11 January, in W02; row 1 is W01, which is all[1] and all[2], the
    // sessions of 10 and 4 January.
    QCOMPARE(weekText.str(),
             veltrix::archive::statementMarkdown(std::vector<SessionHead>{all[1], all[2]},
                                                 veltrix::archive::Period::WEEKS));

    // The folder is missing, so opening the file fails for any user, root included.
    const QString unwritable = dir_.filePath(QStringLiteral("no-such-folder/statement.csv"));
    QVERIFY(!page_->exportStatement(unwritable));
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.at(0).at(0).toString().contains(unwritable));
}

// A null archive is a valid state: the page empties its model, shows the label in place of the
// table and turns its buttons off.
void HistoryPageTest::saysNoArchive() {
    page_->setArchive(nullptr);
    QCOMPARE(page_->model().rowCount(), 0);
    const auto* said = page_->findChild<QLabel*>(QStringLiteral("HistoryNoArchive"));
    QVERIFY(said->isVisible());
    QVERIFY(said->text().startsWith(QStringLiteral("No archive")));
    QVERIFY(!page_->findChild<QTableView*>(QStringLiteral("HistoryTable"))->isVisible());
    for (const char* name : {"HistoryOpen", "HistoryDelete", "HistoryDeleteAll", "HistoryExport"})
        QVERIFY(!page_->findChild<QAbstractButton*>(QString::fromLatin1(name))->isEnabled());
    // Every control a player uses has its name.
    for (QWidget* control : page_->tabChain())
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(HistoryPageTest)
#include "history_page_test.moc"
