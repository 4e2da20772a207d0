// Entering spins: the keys, "RND", and what one spin leaves in the spin list, the history
// lists, the carnet and the stake boxes.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include "carnet/carnet_model.h"
#include "look/palette.h"
#include "wheel_draw.h"
#include "window_driver.h"

using veltrix::window::test::WindowDriver;
using Selectors = QList<int>;

namespace {

// Checks all six stake boxes: those in `lit` must show `stake` on the advised colour, the others
// must be idle. With an empty `lit` the stake is never read, so callers pass {}. A failed QVERIFY2
// returns from this helper only; the test is marked as failed, but its remaining lines still run.
void expectLit(const WindowDriver& window, const Selectors& lit, const QString& stake) {
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const QString box = QStringLiteral("Edit%1").arg(selector);
        if (lit.contains(selector)) {
            QVERIFY2(window.stakeText(selector) == stake, qPrintable(box));
            QVERIFY2(window.stakeColour(selector) == veltrix::window::palette::ADVISED_STAKE,
                     qPrintable(box));
        } else {
            QVERIFY2(window.stakeIsIdle(selector), qPrintable(box));
        }
    }
}

}  // namespace

// Each test builds its own window, so no spin carries over from one to the next. Qt Test calls a
// slot once for every row that the slot of the same name ending in _data adds.
class SpinEntryTest : public QObject {
    Q_OBJECT

  private slots:
    void eachKeyEntersItsNumber();
    void firstSpinGoesThroughTheWholeCycle();
    void advisedStakesLightTheSwitchedOnPairs_data();
    void advisedStakesLightTheSwitchedOnPairs();
    void switchedOffPairKeepsItsLedgerAndHistory();
    void switchTurnedOnBetweenSpinsShowsFromTheNextSpin();
    void zeroSpin_data();
    void zeroSpin();
    void historyListsFor32Then15_data();
    void historyListsFor32Then15();
    void trackBarMovedBetweenSpinsCountsFromTheNextSpin();
    void typedTextChangesNoResult();
    void randomSpins_data();
    void randomSpins();
    void randomRunsContinueTheSessionsOneDraw();
    void windowShowsWhatTheCoreComputes_data();
    void windowShowsWhatTheCoreComputes();
    void numbersOutsideTheWheelAreRefused_data();
    void numbersOutsideTheWheelAreRefused();
    void diagnosticButtonWritesTheLatestLabels();
    void stakeBoxSelectors_data();
    void stakeBoxSelectors();
};

// Goes by button name instead of clickKey(), so the mapping from button to number is itself under
// test: buttons 1 to 36 enter their own number and the last one enters 0.
void SpinEntryTest::eachKeyEntersItsNumber() {
    WindowDriver window;
    QStringList expected;
    for (int key = 1; key <= TForm1::KEY_COUNT; ++key) {
        window.clickButton(QStringLiteral("SpeedButton%1").arg(key));
        expected.append(QString::number(key == TForm1::KEY_COUNT ? 0 : key));
    }
    QCOMPARE(window.lines("Memo1"), expected);
    QCOMPARE(window.form().carnet().rowsWritten(), TForm1::KEY_COUNT);
}

void SpinEntryTest::firstSpinGoesThroughTheWholeCycle() {
    WindowDriver window;
    window.clickKey(7);

    QCOMPARE(window.lines("Memo1"), QStringList{"7"});
    QCOMPARE(window.lines("Memo3"), QStringList{"   R"});
    QCOMPARE(window.lines("Memo4"), QStringList{"   M"});
    QCOMPARE(window.lines("Memo5"), QStringList{"   O"});
    // The first spin never advises: empty sides, stakes, balances and gains all 0.
    const QStringList row{"1", "7", "R", "", "0", "0", "0", "",  "M", "",
                          "0", "0", "0", "", "O", "",  "0", "0", "0"};
    QCOMPARE(window.carnetRow(1), row);
    // Column 19 lies just past the written columns and row 2 just past the written rows; both must
    // read as empty.
    QCOMPARE(window.carnetCell(19, 1), QString());
    QCOMPARE(window.carnetCell(0, 2), QString());
    expectLit(window, {}, {});
    QCOMPARE(window.form().table().engine().TBRN.MCN.GETCN(), 1);
}

void SpinEntryTest::advisedStakesLightTheSwitchedOnPairs_data() {
    QTest::addColumn<bool>("redBlack");
    QTest::addColumn<bool>("passeManque");
    QTest::addColumn<bool>("evenOdd");
    // QFETCH must ask for the type the column was added with. Selectors is an alias of QList<int>,
    // so the two names can be mixed.
    QTest::addColumn<Selectors>("lit");

    // After 36, 36 every system bets one unit against the repeat: black, manque, odd.
    QTest::newRow("start state: red/black only")
        << true << false << false << Selectors{veltrix::XN};
    QTest::newRow("passe/manque only") << false << true << false << Selectors{veltrix::XM};
    QTest::newRow("even/odd only") << false << false << true << Selectors{veltrix::XO};
    QTest::newRow("all three") << true << true << true
                               << Selectors{veltrix::XN, veltrix::XM, veltrix::XO};
    QTest::newRow("none") << false << false << false << Selectors{};
}

void SpinEntryTest::advisedStakesLightTheSwitchedOnPairs() {
    QFETCH(bool, redBlack);
    QFETCH(bool, passeManque);
    QFETCH(bool, evenOdd);
    QFETCH(Selectors, lit);

    WindowDriver window;
    // The switches are set before the spins, because a pair switched on later lights no box until
    // another spin is entered.
    window.setChances(redBlack, passeManque, evenOdd);
    window.clickKeys({36, 36});
    expectLit(window, lit, "1");
    // With no pair switched on the stake stays 0, although the ledgers still work out their bets.
    QCOMPARE(window.form().GETPUNTA(), lit.isEmpty() ? 0 : 1);
}

void SpinEntryTest::switchedOffPairKeepsItsLedgerAndHistory() {
    WindowDriver window;
    // Red/black is the one pair on at the start, so switching it off leaves no box that could
    // light.
    window.setChecked("CheckBox1", false);
    window.clickKeys({36, 36});

    expectLit(window, {}, {});
    const veltrix::BASE& ledger = window.form().table().engine().TBRN;
    // GETCN() is 2 after two spins and picks the entry for the latest one. Black is still advised
    // there, as in column 3 of carnet row 2: the switch governs the boxes, not the ledger.
    QCOMPARE(QString::fromStdString(ledger.MMP.GETVLASTR(ledger.MCN.GETCN())), QStringLiteral("N"));
    QCOMPARE(window.lines("Memo3"), (QStringList{"   R", "   R"}));
    QCOMPARE(window.carnetCell(3, 2), QStringLiteral("N"));
}

void SpinEntryTest::switchTurnedOnBetweenSpinsShowsFromTheNextSpin() {
    WindowDriver window;
    window.clickKeys({36, 36});
    window.setChecked("CheckBox2", true);
    expectLit(window, {veltrix::XN}, "1");  // passe/manque advises manque, not shown yet

    // 36, 36 advised manque and 15 is manque, so that bet wins. 11 is manque again, a new repeat,
    // and the advice turns to passe in row 4. Columns 9 and 10 are that pair's advised side and
    // stake.
    window.clickKeys({15, 11});  // 11 makes passe/manque advise passe
    QCOMPARE(window.carnetCell(9, 4), QStringLiteral("P"));
    QCOMPARE(window.stakeText(veltrix::XP), window.carnetCell(10, 4));
    QCOMPARE(window.stakeColour(veltrix::XP), veltrix::window::palette::ADVISED_STAKE);
}

// In the second case 36, 36 put 1 on black. The red 18 takes it, leaving a balance of -1 and a
// stake of 2; the zero takes that too, so the balance is -1 - 2 = -3 and the next stake 4.
// Even/odd goes the same way, while manque won on 18 and shows a gain of 1. The row repeats the
// number and sides of 18; with no spin before it, it shows 0 and blanks.
void SpinEntryTest::zeroSpin_data() {
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QStringList>("zeroRow");
    QTest::addColumn<Selectors>("lit");

    QTest::newRow("as the very first spin")
        << QList<int>{} << QStringList{"1", "0", "",  "", "0", "0", "0", "",  "", "",
                                       "0", "0", "0", "", "",  "",  "0", "0", "0"}
        << Selectors{};
    // A pending black bet of 2 loses to the zero: the ladder doubles it and the balance drops.
    QTest::newRow("with a bet pending")
        << QList<int>{36, 36, 18} << QStringList{"4", "18", "R", "N", "4", "-3", "0", "",   "M", "",
                                                 "0", "0",  "1", "",  "E", "O",  "4", "-3", "0"}
        << Selectors{veltrix::XN};
}

void SpinEntryTest::zeroSpin() {
    QFETCH(QList<int>, before);
    QFETCH(QStringList, zeroRow);
    QFETCH(Selectors, lit);

    WindowDriver window;
    for (int n : before) window.clickKey(n);
    // The three lists are joined, so a line that the zero added to any of them would show as a
    // difference.
    const QStringList historyBefore =
        window.lines("Memo3") + window.lines("Memo4") + window.lines("Memo5");

    window.clickKey(0);
    QCOMPARE(window.lines("Memo1").constLast(), QStringLiteral("0"));
    QCOMPARE(window.lines("Memo3") + window.lines("Memo4") + window.lines("Memo5"), historyBefore);
    // Carnet rows count from 1, so after three spins the zero is in row 4.
    const int row = static_cast<int>(before.size()) + 1;
    QCOMPARE(window.carnetRow(row), zeroRow);
    // The boxes must agree with the carnet: the expected stake is read from column 4 of the zero's
    // own row, which is 4 in the second case.
    expectLit(window, lit, window.carnetCell(4, row));
}

void SpinEntryTest::historyListsFor32Then15_data() {
    QTest::addColumn<bool>("switchesOn");
    QTest::newRow("all switches on") << true;
    QTest::newRow("all switches off") << false;
}

// 32 is red, passe and even; 15 is black, manque and odd. Within a list the indent tells the sides
// apart: R, M and O stand three spaces in, N, P and E at the margin. The switches must make no
// difference.
void SpinEntryTest::historyListsFor32Then15() {
    QFETCH(bool, switchesOn);
    WindowDriver window;
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        window.setChecked(box, switchesOn);
    window.clickKeys({32, 15});
    QCOMPARE(window.lines("Memo3"), (QStringList{"   R", "N"}));
    QCOMPARE(window.lines("Memo4"), (QStringList{"P", "   M"}));
    QCOMPARE(window.lines("Memo5"), (QStringList{"E", "   O"}));
}

void SpinEntryTest::trackBarMovedBetweenSpinsCountsFromTheNextSpin() {
    WindowDriver window;
    const veltrix::Engine& engine = window.form().table().engine();
    window.clickKey(36);
    window.setValue("TITrackBar1", 7);
    // Moving the bar changes nothing yet: the engine keeps the 1 it used for the last spin.
    QCOMPARE(engine.TBRN.GETPNX(), 1);
    QCOMPARE(engine.EOMRRID.GETVLINT(), 1);

    // The next spin takes the new value over, even when it is a zero, and it must reach all three
    // ledgers and all three DIVERS objects.
    window.clickKey(0);
    for (const veltrix::BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO})
        QCOMPARE(ledger->GETPNX(), 7);
    for (const veltrix::DIVERS* rid : {&engine.RNMRRID, &engine.PMMRRID, &engine.EOMRRID}) {
        QCOMPARE(rid->GETVLINT(), 7);
    }
}

void SpinEntryTest::typedTextChangesNoResult() {
    WindowDriver window;
    window.clickKeys({36, 36});
    QTest::keyClicks(window.control<QLineEdit>("Edit7"), "99");
    QTest::keyClicks(window.control<QWidget>("Memo1"), "5");  // typed, never entered
    QCOMPARE(window.form().table().engine().TBRN.MCN.GETCN(), 2);

    window.clickKey(15);  // black wins the bet on black: no advice follows
    // This also shows that the 99 typed into Edit7 did not last: every box has to read 0 again
    // after the spin.
    expectLit(window, {}, {});
    // Column 6 is the red/black gain: the one unit staked on black after 36, 36 has been won.
    QCOMPARE(window.carnetCell(6, 3), QStringLiteral("1"));
}

void SpinEntryTest::randomSpins_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one, the start value") << 1;
    QTest::newRow("a hundred, the most") << 100;
}

void SpinEntryTest::randomSpins() {
    QFETCH(int, count);
    WindowDriver window;
    // For a count of 1 the spin box is left alone, which tests that it starts at 1.
    if (count != 1) window.setValue("SpinEdit1", count);
    window.clickButton("Button2");

    const QStringList spins = window.lines("Memo1");
    QCOMPARE(spins.size(), count);
    QCOMPARE(window.form().carnet().rowsWritten(), count);
    for (std::int32_t n : veltrix::window::test::numbersOf(spins)) QVERIFY(n >= 0 && n <= 36);
    // A fair draw of 100 from 37 numbers gives about 35 different ones, so more than 10 is a loose
    // bound that still catches a draw stuck on a few values.
    if (count == 100)
        QVERIFY2(QSet<QString>(spins.begin(), spins.end()).size() > 10, "the draws vary");
}

void SpinEntryTest::randomRunsContinueTheSessionsOneDraw() {
    WindowDriver window;
    window.form().setDrawSeed(1000);
    QCOMPARE(window.control<QPushButton>("Button2")->toolTip(),
             QStringLiteral("seed 1000: veltrix --seed=1000 repeats these draws"));
    window.setValue("SpinEdit1", 30);
    window.clickButton("Button2");
    window.setValue("SpinEdit1", 20);
    window.clickButton("Button2");  // goes on where the first click stopped

    veltrix::WheelDraw draw(1000);
    QStringList expected;
    for (int i = 0; i < 50; ++i) expected.append(QString::number(draw.next()));
    QCOMPARE(window.lines("Memo1"), expected);
}

void SpinEntryTest::windowShowsWhatTheCoreComputes_data() {
    QTest::addColumn<int>("tableMax");
    QTest::newRow("table maximum at its start value 2^30") << (1 << 30);
    QTest::newRow("table maximum 3 caps the stakes") << 3;
}

// Plays 200 drawn spins in the window, changing the progression after 100, then repeats the same
// steps on a plain Table and compares every carnet row, the history lists and the stake boxes. The
// settings must be applied in the same order and at the same spin on both sides, or the ledgers
// drift apart.
void SpinEntryTest::windowShowsWhatTheCoreComputes() {
    QFETCH(int, tableMax);
    WindowDriver window;
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->value(), 1 << 30);
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->minimum(), 1);
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->maximum(), 1 << 30);
    window.setValue("SpinEdit4", tableMax);
    window.form().setDrawSeed(20240611);
    window.setChecked("CheckBox2", true);
    window.setChecked("CheckBox3", true);
    window.setValue("TITrackBar1", 3);
    window.setValue("SpinEdit1", 100);
    window.clickButton("Button2");
    window.chooseMenu("MenuItem7");  // IMBATTIBILE from here on, track bar 5
    window.clickButton("Button2");

    // The same spins, settings and menu choice on a plain Table.
    const std::vector<std::int32_t> spins = veltrix::window::test::numbersOf(window.lines("Memo1"));
    // Checked before the loops below, which index the first 100 spins without a test of their own.
    QCOMPARE(spins.size(), std::size_t{200});
    veltrix::Table table;
    table.setTableMax(tableMax);
    table.setChances({true, true, true});
    table.setRid(3);
    for (std::size_t i = 0; i < 100; ++i) table.spin(spins[i]);
    // The track bar value is not set again on either side after this switch, so whatever the
    // choice does to it has to agree as well.
    table.selectProgression(veltrix::Progression::IMBATTIBILE);
    for (std::size_t i = 100; i < spins.size(); ++i) table.spin(spins[i]);

    veltrix::Amount largestStake = 0;
    for (std::size_t row = 0; row < table.spins().size(); ++row) {
        const QStringList expected = veltrix::window::test::carnetTexts(table.spins()[row].row);
        QCOMPARE(window.carnetRow(static_cast<int>(row) + 1), expected);
        // Columns 4, 10 and 16 hold the stakes of the three pairs.
        for (int column : {4, 10, 16})
            largestStake = std::max<veltrix::Amount>(largestStake, expected[column].toLongLong());
    }
    QCOMPARE(window.lines("Memo3"), veltrix::window::test::historyOf(table, veltrix::RED_BLACK));
    QCOMPARE(window.lines("Memo4"), veltrix::window::test::historyOf(table, veltrix::PASSE_MANQUE));
    QCOMPARE(window.lines("Memo5"), veltrix::window::test::historyOf(table, veltrix::EVEN_ODD));
    QVERIFY(largestStake <= tableMax);
    // The bound above would also hold if no stake came near the maximum. Equality shows the cap
    // was reached: a stake of 2 doubles to 4 and has to stop at 3.
    if (tableMax == 3) QCOMPARE(largestStake, veltrix::Amount{3});
    // The boxes show the last spin only, so the expected advice comes from the last row and the
    // pairs switched on.
    const veltrix::StakeBoxes stakes =
        veltrix::stakeAdvice(table.spins().back().row, table.settings().chances);
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const veltrix::StakeBox& box = stakes.at(selector);
        QCOMPARE(window.stakeText(selector),
                 box.advised ? QString::number(box.stake) : QStringLiteral("0"));
        QCOMPARE(window.stakeColour(selector), box.advised ? veltrix::window::palette::ADVISED_STAKE
                                                           : veltrix::window::palette::IDLE_STAKE);
    }
}

void SpinEntryTest::numbersOutsideTheWheelAreRefused_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("below zero") << -1;
    QTest::newRow("above 36") << 37;
}

void SpinEntryTest::numbersOutsideTheWheelAreRefused() {
    QFETCH(int, number);
    WindowDriver window;
    // The refusal has to come before anything is stored: after the throw both the spin list and
    // the carnet must still be empty.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, window.form().SETTEXT(number));
    QCOMPARE(window.lines("Memo1"), QStringList{});
    QCOMPARE(window.form().carnet().rowsWritten(), 0);
}

void SpinEntryTest::diagnosticButtonWritesTheLatestLabels() {
    WindowDriver window;
    // 7 lies in the first column and the first dozen. The zero after it has neither, and the
    // labels stay those of 7.
    window.clickKeys({7, 0});
    window.control<QPushButton>("Button1")->click();  // hidden: no player can reach it
    QCOMPARE(window.lines("Memo2"), (QStringList{"", "C1 test  D1"}));  // below its empty line
    // 35 = 3 * 11 + 2 lies in the second column and, being above 24, in the third dozen. The
    // second press adds a line and keeps the earlier one.
    window.clickKey(35);
    window.control<QPushButton>("Button1")->click();
    QCOMPARE(window.lines("Memo2"), (QStringList{"", "C1 test  D1", "C2 test  D3"}));
    QVERIFY(window.control<QPlainTextEdit>("Memo2")->isHidden());
}

// Tries both ends of the range 7 to 12 and the selector just outside each; those outside must
// light nothing and raise no error.
void SpinEntryTest::stakeBoxSelectors_data() {
    QTest::addColumn<int>("selector");
    QTest::addColumn<Selectors>("lit");

    QTest::newRow("below the boxes") << 6 << Selectors{};
    QTest::newRow("first box, red") << 7 << Selectors{7};
    QTest::newRow("last box, 19/36") << 12 << Selectors{12};
    QTest::newRow("above the boxes") << 13 << Selectors{};
}

void SpinEntryTest::stakeBoxSelectors() {
    QFETCH(int, selector);
    QFETCH(Selectors, lit);

    WindowDriver window;
    // The stake is set first because MISECHS() is given only the selector and shows the current
    // stake. A negative value cannot be mistaken for one left by a spin.
    window.form().SETPUNTA(-12);
    QCOMPARE(window.form().GETSPUNTA(), QStringLiteral("-12"));
    window.form().MISECHS(selector);
    expectLit(window, lit, "-12");
    // Clearing must restore both the 0 and the idle colour, as expectLit() checks the two
    // together.
    window.form().CLTEXTSE();
    expectLit(window, {}, {});
}

// Supplies main() with the QApplication that widgets need. The .moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SpinEntryTest)
#include "spin_entry_test.moc"
