// The menu commands RESET, EXIT, IMBATTIBILE and MARTINGALA. (WEB SITE has its own test.)

#include <QAction>
#include <QSlider>
#include <QTest>

#include "carnet/carnet_model.h"
#include "window_driver.h"

using veltrix::window::test::WindowDriver;

// Each test drives the commands through the menu entries' object names and reads the result from
// the window and from the engine behind it.
class MenuCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void resetClearsTheCarnetAndTheStakes();
    void resetWithAnEmptyCarnet();
    void zeroRightAfterResetStillSeesTheOldBalances();
    void progressionChosenTwice_data();
    void progressionChosenTwice();
    void progressionTakesEffectAtTheNextSpin();
    void exitClosesTheWindow();
};

void MenuCommandTest::resetClearsTheCarnetAndTheStakes() {
    WindowDriver window;
    window.clickKeys({36, 36, 18});
    // Two reds make the tool advise 1 on black; 18 is red too, so that bet loses and the next
    // stake is 2. RESET thus has a running stake to clear.
    QCOMPARE(window.stakeText(veltrix::XN), QStringLiteral("2"));
    // Copied before the command, because RESET must leave the list of spins and the three
    // histories as they were.
    const QStringList spins = window.lines("Memo1");
    const QStringList history =
        window.lines("Memo3") + window.lines("Memo4") + window.lines("Memo5");

    window.chooseMenu("MenuItem4");
    // Rows 1 to 3 held the three spins. Row 0 is the heading, which RESET keeps and the check
    // after the loop reads.
    for (int row = 1; row <= 3; ++row) {
        for (int column = 0; column < veltrix::window::CarnetModel::GRID_COLUMNS; ++column) {
            QVERIFY2(window.carnetCell(column, row).isEmpty(),
                     qPrintable(QStringLiteral("%1,%2").arg(column).arg(row)));
        }
    }
    QCOMPARE(window.carnetCell(1, 0), QStringLiteral("perm"));
    // Relies on the selectors from XR to XP being consecutive.
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector)
        QVERIFY(window.stakeIsIdle(selector));
    QCOMPARE(window.lines("Memo1"), spins);
    QCOMPARE(window.lines("Memo3") + window.lines("Memo4") + window.lines("Memo5"), history);
    const veltrix::Engine& engine = window.form().table().engine();
    QCOMPARE(engine.carnetRows(), 0);
    QCOMPARE(engine.TBRN.MCN.GETCN(), 0);
    QCOMPARE(engine.RNMRTG.GETVLINT(), 0);
    QCOMPARE(window.form().GETPUNTA(), 2);  // kept: only the boxes are cleared

    window.clickKey(7);  // row 1 again, a new ledger cycle
    QCOMPARE(window.carnetCell(0, 1), QStringLiteral("1"));
    QCOMPARE(window.carnetCell(1, 1), QStringLiteral("7"));
    QCOMPARE(window.carnetCell(5, 1), QStringLiteral("0"));
    // The new spin took row 1, not row 4, and nothing of the old rows shows below it.
    QCOMPARE(window.carnetCell(0, 2), QString());
    QCOMPARE(window.lines("Memo1"), spins + QStringList{"7"});
}

void MenuCommandTest::resetWithAnEmptyCarnet() {
    WindowDriver window;
    window.chooseMenu("MenuItem4");
    QCOMPARE(window.form().carnet().rowsWritten(), 0);
    // The headings must survive a RESET that had no rows to clear, and the first spin afterwards
    // still gets row 1.
    QCOMPARE(window.carnetCell(2, 0), QStringLiteral("sort"));
    window.clickKey(12);
    QCOMPARE(window.carnetCell(0, 1), QStringLiteral("1"));
    QCOMPARE(window.carnetCell(1, 1), QStringLiteral("12"));
}

void MenuCommandTest::zeroRightAfterResetStillSeesTheOldBalances() {
    WindowDriver window;
    window.clickKeys({36, 36, 15});  // every pair banks 1
    window.chooseMenu("MenuItem4");
    window.clickKey(0);
    // Row 1 holding number 0. The 1s in columns 6, 12 and 18 are what the three pairs had banked
    // before RESET; the blanks are cells that a zero leaves empty.
    const QStringList row{"1", "0", "",  "", "0", "0", "1", "",  "", "",
                          "0", "0", "1", "", "",  "",  "0", "0", "1"};
    QCOMPARE(window.carnetRow(1), row);
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector)
        QVERIFY(window.stakeIsIdle(selector));
}

void MenuCommandTest::progressionChosenTwice_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("progression");

    // Each row names the entry, the one that must lose its check mark, the track bar position the
    // entry sets and the progression the engine must report.
    QTest::newRow("IMBATTIBILE") << "MenuItem7"
                                 << "MenuItem8" << 5 << int(veltrix::Progression::IMBATTIBILE);
    QTest::newRow("MARTINGALA") << "MenuItem8"
                                << "MenuItem7" << 1 << int(veltrix::Progression::MARTINGALA);
}

void MenuCommandTest::progressionChosenTwice() {
    QFETCH(QString, entry);
    QFETCH(QString, other);
    QFETCH(int, position);
    QFETCH(int, progression);

    WindowDriver window;
    auto* trackBar = window.control<QSlider>("TITrackBar1");
    // The second round chooses an entry that is already checked. It must stay checked and still
    // move the track bar from 9 back to its own position.
    for (int time = 0; time < 2; ++time) {
        trackBar->setValue(9);  // the player's own setting, overruled by the menu
        window.chooseMenu(entry);
        QVERIFY(window.control<QAction>(entry)->isChecked());
        QVERIFY(!window.control<QAction>(other)->isChecked());
        QCOMPARE(trackBar->value(), position);
        QCOMPARE(int(window.form().table().engine().progression()), progression);
    }
}

void MenuCommandTest::progressionTakesEffectAtTheNextSpin() {
    WindowDriver window;
    // A reference, so the reads below see the engine as it is after each step.
    const veltrix::Engine& engine = window.form().table().engine();
    window.clickKeys({36, 36});
    window.chooseMenu("MenuItem7");
    QCOMPARE(engine.TBRN.GETPNX(), 1);  // the new track bar position waits for the next spin
    QCOMPARE(window.stakeText(veltrix::XN), QStringLiteral("1"));
    // The engine takes over the position 5 while handling this spin; until then it worked with 1.
    window.clickKey(18);
    QCOMPARE(engine.TBRN.GETPNX(), 5);
}

void MenuCommandTest::exitClosesTheWindow() {
    WindowDriver window;
    // Checked first, so that the last line shows a change made by EXIT.
    QVERIFY(window.form().isVisible());
    // No spin has been entered, so no question has to be answered before the window closes.
    window.chooseMenu("MenuItem5");
    QVERIFY(!window.form().isVisible());
}

QTEST_MAIN(MenuCommandTest)
#include "menu_command_test.moc"
