// The session at the table: undo and redo, numbers typed on the keyboard, the menus' keys, the
// track bar's value and "alert once".

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "carnet/carnet_model.h"
#include "chart/balance_chart.h"
#include "window_driver.h"

using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

// A step a player takes: a number key, or a menu entry by name.
using Steps = QStringList;

// A step that parses whole as an integer clicks that key; anything else is taken as the object
// name of a menu entry. So {"36", "MenuItem4"} clicks key 36 and then chooses MenuItem4, and one
// list can mix spins with commands.
void play(WindowDriver& window, const Steps& steps) {
    for (const QString& step : steps) {
        bool isNumber = false;
        const int n = step.toInt(&isNumber);
        if (isNumber) {
            window.clickKey(n);
        } else {
            window.chooseMenu(step);
        }
    }
}

// Everything the window shows of the session, in one list to compare.
QStringList shown(WindowDriver& window) {
    QStringList all;
    // The bracketed name before each list keeps the lists apart in the flat result: without it, a
    // line that moved from the end of one list to the start of the next would still compare equal.
    for (const char* list : {"Memo1", "Memo3", "Memo4", "Memo5"})
        all << QStringLiteral("[%1]").arg(list) << window.lines(list);
    all << QStringLiteral("[carnet]");
    // Reads one row past the last one written, so a carnet row that an undo left behind shows up
    // as a difference. Row 0 holds the headings and is skipped.
    for (int row = 1; row <= window.form().carnet().rowsWritten() + 1; ++row)
        all << window.carnetRow(row).join(QLatin1Char(','));
    all << QStringLiteral("[stakes]");
    // Relies on the selectors from XR to XP being consecutive. Text and colour are joined, so a
    // field with the right amount in the wrong colour also counts as a difference.
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        all << window.stakeText(selector) + QLatin1Char('/') + window.stakeColour(selector).name();
    }
    return all;
}

bool enabled(const WindowDriver& window, const char* entry) {
    return window.control<QAction>(entry)->isEnabled();
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

  private slots:
    void undoShowsTheSessionAsIfNeverEntered_data();
    void undoShowsTheSessionAsIfNeverEntered();
    void undoAndRedoEntriesFollowWhatCanBeDone();
    void undoRedoKeys_data();
    void undoRedoKeys();
    void undoShowsNoAlertsAndKeepsSettings();
    void typedNumbers_data();
    void typedNumbers();
    void numberOffTheWheelIsRefusedInTheLabel();
    void typingIntoAFieldEntersNoSpin();
    void typingWorksAtStartAndAfterAKeyClick();
    void menuKeys();
    void tabGoesThroughTheControlsInReadingOrder();
    void listsCannotBeWiped();
    void trackBarShowsItsValue();
    void alertOnceShowsFarFewerBoxes();
    void chartFollowsTheSession();
    void chartLabelsReadWhole();
};

// Each row gives the steps that stay and the single last step to take back. That step may be a
// number or a menu entry, since play() accepts both.
void SessionTest::undoShowsTheSessionAsIfNeverEntered_data() {
    QTest::addColumn<Steps>("kept");
    QTest::addColumn<QString>("undone");

    QTest::newRow("the only spin") << Steps{} << "7";
    // After 36, 36 a bet on black is pending and 18 loses it, so the undo has to bring back the
    // pending stake as well as remove the spin.
    QTest::newRow("a spin with a bet pending") << Steps{"36", "36"} << "18";
    QTest::newRow("a zero") << Steps{"36", "36", "18"} << "0";
    QTest::newRow("a RESET") << Steps{"36", "36", "18"} << "MenuItem4";
    // Here the kept part contains a RESET itself, so undoing 9 must return to the state after that
    // RESET with 4 played, not to anything before it.
    QTest::newRow("a spin after a RESET") << Steps{"36", "15", "MenuItem4", "4"} << "9";
}

// Plays two windows side by side: one gets only the kept steps, the other gets the undone step as
// well. After the undo the second must show what the first shows, and after the redo what it
// showed itself before.
void SessionTest::undoShowsTheSessionAsIfNeverEntered() {
    QFETCH(Steps, kept);
    QFETCH(QString, undone);

    WindowDriver expected;
    play(expected, kept);
    WindowDriver window;
    play(window, kept + Steps{undone});
    const QStringList before = shown(window);
    // Guards the comparison below: if the last step changed nothing visible, the undo check would
    // pass without proving anything.
    QVERIFY(before != shown(expected));

    window.chooseMenu("MenuItemUndo");
    QCOMPARE(shown(window), shown(expected));
    window.chooseMenu("MenuItemRedo");
    QCOMPARE(shown(window), before);
}

void SessionTest::undoAndRedoEntriesFollowWhatCanBeDone() {
    WindowDriver window;
    QVERIFY(!enabled(window, "MenuItemUndo"));
    QVERIFY(!enabled(window, "MenuItemRedo"));
    window.setValue("TITrackBar1", 4);  // a setting is not taken back
    QVERIFY(!enabled(window, "MenuItemUndo"));

    window.clickKeys({5, 6});
    QVERIFY(enabled(window, "MenuItemUndo"));
    // Two spins were entered, so two undos reach the empty start, where undo must switch itself
    // off and redo must be on.
    window.chooseMenu("MenuItemUndo");
    window.chooseMenu("MenuItemUndo");
    QVERIFY(!enabled(window, "MenuItemUndo"));
    QVERIFY(enabled(window, "MenuItemRedo"));
    QCOMPARE(window.lines("Memo1"), QStringList{});

    // One redo gives back one spin, so only 5 returns. The 6 is still waiting to be redone when 9
    // is clicked, and the entry going grey shows that it was dropped.
    window.chooseMenu("MenuItemRedo");
    QCOMPARE(window.lines("Memo1"), QStringList{"5"});
    window.clickKey(9);  // a new spin ends what redo could give back
    QVERIFY(!enabled(window, "MenuItemRedo"));
    QCOMPARE(window.lines("Memo1"), (QStringList{"5", "9"}));
}

// Keys and modifiers travel as plain int columns and are cast back to their Qt types in
// undoRedoKeys().
void SessionTest::undoRedoKeys_data() {
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
}

void SessionTest::undoRedoKeys() {
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);

    WindowDriver window;
    // Qt delivers window shortcuts only to an active window, so the test waits for activation;
    // without it the key presses could go by with no effect.
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    window.clickKeys({12, 13});
    QTest::keyClick(&window.form(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.lines("Memo1"), QStringList{"12"});
    QTest::keyClick(&window.form(), Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
    QCOMPARE(window.lines("Memo1"), (QStringList{"12", "13"}));
}

// With both limits at 1, the spins 36, 36, 15, 11 bank one unit and leave a bet of 1 pending, and
// the last 15 loses it, which reaches both limits. Undoing and redoing that very spin must open no
// box, though entering it did.
void SessionTest::undoShowsNoAlertsAndKeepsSettings() {
    WindowDriver window;
    window.setValue("SpinEdit2", 1);
    window.setValue("SpinEdit3", 1);
    ModalBoxCloser closer;
    window.clickKeys({36, 36, 15, 11, 15});
    // Shows that these spins do raise alerts; otherwise the empty list expected after the redo
    // would mean nothing.
    QVERIFY(!closer.texts().isEmpty());
    // Both settings are changed after the last spin, away from their start values of 1 and
    // unchecked. An undo that put back a whole earlier state, settings included, would be caught
    // here.
    window.setValue("TITrackBar1", 6);
    window.setChecked("CheckBox3", true);
    // Forgets the boxes raised by the spins, so that the list checked below holds only what undo
    // and redo opened.
    closer.clear();

    window.chooseMenu("MenuItemUndo");
    window.chooseMenu("MenuItemRedo");
    QCOMPARE(closer.texts(), QStringList{});
    QCOMPARE(window.control<QSlider>("TITrackBar1")->value(), 6);
    QVERIFY(window.control<QCheckBox>("CheckBox3")->isChecked());
    // The controls alone could look right while the table had lost the values, so both sides are
    // checked. CheckBox1 is on from the start and CheckBox3 was switched on above, hence true,
    // false, true.
    QCOMPARE(window.form().table().settings().rid, 6);
    QCOMPARE(window.form().table().settings().chances,
             (std::array<bool, veltrix::CHANCE_PAIRS>{true, false, true}));
}

void SessionTest::typedNumbers_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("finalKey");  // after the digits
    QTest::addColumn<QStringList>("spins");
    QTest::addColumn<QString>("label");

    QTest::newRow("17 Return") << "17" << int(Qt::Key_Return) << QStringList{"17"} << "";
    QTest::newRow("0 Return is a zero") << "0" << int(Qt::Key_Return) << QStringList{"0"} << "";
    QTest::newRow("36 keypad Enter") << "36" << int(Qt::Key_Enter) << QStringList{"36"} << "";
    QTest::newRow("leading zero 07") << "07" << int(Qt::Key_Return) << QStringList{"7"} << "";
    // A final key of 0 means that no key follows the digits, so the number stays in the label and
    // Memo1 stays empty.
    QTest::newRow("digits shown, not entered") << "2" << 0 << QStringList{} << "2";
    // Backspace shortens "12" to "1" and enters nothing; the remaining digit still waits in the
    // label.
    QTest::newRow("Backspace takes the last digit")
        << "12" << int(Qt::Key_Backspace) << QStringList{} << "1";
    QTest::newRow("Escape clears") << "12" << int(Qt::Key_Escape) << QStringList{} << "";
    QTest::newRow("Return alone enters nothing")
        << "" << int(Qt::Key_Return) << QStringList{} << "";
}

void SessionTest::typedNumbers() {
    QFETCH(QString, digits);
    QFETCH(int, finalKey);
    QFETCH(QStringList, spins);
    QFETCH(QString, label);

    WindowDriver window;
    window.typeKeys(digits);
    if (finalKey != 0) window.pressKey(Qt::Key(finalKey));
    QCOMPARE(window.lines("Memo1"), spins);
    QCOMPARE(window.control<QLabel>("TypedNumber")->text(), label);
}

// 37 is the first number past the wheel, so it tests the upper bound exactly. The refusal must
// leave the spin list empty and open no box.
void SessionTest::numberOffTheWheelIsRefusedInTheLabel() {
    WindowDriver window;
    ModalBoxCloser closer;
    window.typeKeys("37");
    window.pressKey(Qt::Key_Return);
    QCOMPARE(window.lines("Memo1"), QStringList{});
    // In the tool's own words.
    QCOMPARE(window.control<QLabel>("TypedNumber")->text(),
             QStringLiteral("'37' is not a number of the wheel (0..36)"));
    QCOMPARE(closer.texts(), QStringList{});  // said beside the keys, not in a box

    window.typeKeys("5");  // the next number starts afresh
    window.pressKey(Qt::Key_Enter);
    // Had the refused digits stayed in the buffer, Enter would have seen 375 and refused again,
    // leaving Memo1 empty.
    QCOMPARE(window.lines("Memo1"), QStringList{"5"});
}

// While a spin box has the focus, digits and Return belong to it. The window must not also collect
// them as a typed number and enter a 12 as a spin.
void SessionTest::typingIntoAFieldEntersNoSpin() {
    WindowDriver window;
    auto* count = window.control<QSpinBox>("SpinEdit1");
    count->setFocus();
    // Selects the starting value 1 so that the typed 12 replaces it instead of being inserted
    // beside it.
    count->selectAll();
    QTest::keyClicks(count, "12");
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(count->value(), 12);
    QCOMPARE(window.lines("Memo1"), QStringList{});
}

void SessionTest::typingWorksAtStartAndAfterAKeyClick() {
    WindowDriver window;
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    QWidget* focus = QApplication::focusWidget();
    // No focus at all is acceptable at the start. What must not happen is a number field holding
    // it, since that field would swallow the digits meant for the table.
    QVERIFY(focus == nullptr || qobject_cast<QAbstractSpinBox*>(focus) == nullptr);
    window.typeKeys("8");
    window.pressKey(Qt::Key_Return);
    // Clicking a key between the two typed numbers shows that the click does not take the focus
    // away from where typing works.
    window.clickKey(20);
    window.typeKeys("9");
    window.pressKey(Qt::Key_Return);
    QCOMPARE(window.lines("Memo1"), (QStringList{"8", "20", "9"}));
}

void SessionTest::menuKeys() {
    WindowDriver window;
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    window.pressKey(Qt::Key_F10);
    // F10 must light the first entry of the menu bar. A submenu stands in the bar through its
    // menuAction(), so that is the action to compare with.
    QCOMPARE(window.form().menuBar()->activeAction(),
             window.form().findChild<QMenu*>("MenuItem1")->menuAction());
    for (const char* entry : {"MenuItemUndo", "MenuItemRedo", "MenuItemOpen", "MenuItemSave",
                              "MenuItemExport", "MenuItem3", "MenuItem4", "MenuItem5"}) {
        // Each entry needs an ampersand in its text, which Qt turns into the mnemonic letter. The
        // entry's name is passed along so that a failure tells which one lacks it.
        QVERIFY2(window.control<QAction>(entry)->text().contains(QLatin1Char('&')), entry);
    }
    // Open is compared with the platform's standard key, which can differ between systems, while
    // export has the fixed Ctrl+E.
    QCOMPARE(window.control<QAction>("MenuItemOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(window.control<QAction>("MenuItemExport")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+E")));
}

void SessionTest::tabGoesThroughTheControlsInReadingOrder() {
    WindowDriver window;
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    window.control<QWidget>("Memo1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
        // Every Tab goes to whichever widget has the focus at that moment, so the list records the
        // real chain as a player would walk it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, (QStringList{"Memo1", "SpinEdit1", "Button2", "TITrackBar1"}));

    window.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    window.control<QWidget>("CheckBox1")->setFocus();
    visited = QStringList{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    // The order follows the places on the page, not the numbers in the names: SpinEdit4 comes
    // before SpinEdit3 and SpinEdit2.
    QCOMPARE(visited, (QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "SpinEdit4", "SpinEdit3",
                                   "SpinEdit2", "CheckBoxAlertOnce"}));
}

void SessionTest::listsCannotBeWiped() {
    WindowDriver window;
    window.clickKeys({3, 14});
    for (const char* list : {"Memo1", "Memo3"}) {
        auto* view = window.control<QWidget>(list);
        view->setFocus();
        // Selects everything first, so that Delete and Backspace would clear the whole list if it
        // accepted edits.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_Backspace);
    }
    QCOMPARE(window.lines("Memo1"), (QStringList{"3", "14"}));
    QCOMPARE(window.lines("Memo3"), (QStringList{"   R", "   R"}));
}

void SessionTest::trackBarShowsItsValue() {
    WindowDriver window;
    auto* value = window.control<QLabel>("RidValue");
    QCOMPARE(value->text(), QStringLiteral("1"));
    window.setValue("TITrackBar1", 9);
    QCOMPARE(value->text(), QStringLiteral("9"));
    // Taken after the track bar was moved, so that the event of that move is already counted and
    // the difference below belongs to the menu choice alone.
    const std::size_t logged = window.form().table().log().size();
    window.chooseMenu("MenuItem7");
    QCOMPARE(value->text(), QStringLiteral("5"));
    // The menu's own rid: the track bar follows without a rid event of its own.
    QCOMPARE(window.form().table().log().size(), logged + 1);
    QCOMPARE(window.form().table().log().back().kind, veltrix::TableEvent::Kind::IMBATTIBILE);
}

// Runs the same 40 random spins in two fresh windows. The seed, chances and limits are equal, so
// any difference in the number of boxes comes from the check box.
void SessionTest::alertOnceShowsFarFewerBoxes() {
    std::array<qsizetype, 2> boxes{};
    for (bool once : {false, true}) {
        WindowDriver window;
        QVERIFY(!window.control<QCheckBox>("CheckBoxAlertOnce")->isChecked());
        window.form().setDrawSeed(77);
        window.setChances(true, true, true);
        window.setValue("SpinEdit1", 40);
        window.setValue("SpinEdit2", 1);
        window.setValue("SpinEdit3", 1);
        window.setChecked("CheckBoxAlertOnce", once);
        ModalBoxCloser closer;
        window.clickButton("Button2");
        QCOMPARE(window.lines("Memo1").size(), 40);
        boxes[once ? 1 : 0] = closer.texts().size();
    }
    // Makes sure the run without the option is busy enough for the comparison to mean something.
    QVERIFY2(boxes[0] > 20, qPrintable(QString::number(boxes[0])));
    // Asks for less than a third, multiplied out to avoid integer division: with 30 boxes without
    // the option, 9 pass (27 < 30) and 10 do not.
    QVERIFY2(
        boxes[1] * 3 < boxes[0],
        qPrintable(QStringLiteral("%1 with, %2 without alert once").arg(boxes[1]).arg(boxes[0])));
}

void SessionTest::chartFollowsTheSession() {
    WindowDriver window;
    auto* chart = window.form().findChild<veltrix::window::BalanceChart*>("BalanceChart");
    QVERIFY(chart != nullptr);
    window.clickKeys({36, 36, 18});
    window.chooseMenu("MenuItem4");
    window.clickKeys({11, 2});
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(3);
    QVERIFY(chart->isVisible());

    const auto& columns = chart->plot().columns();
    // Five numbers were played, and the RESET between 18 and 11 gets no column of its own; it only
    // marks the column of the spin that follows, index 3.
    QCOMPARE(columns.size(), std::size_t{5});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The table's own carnet row for the same spin is the reference, so column i must match
        // spin i.
        const veltrix::CarnetPairCells cells =
            window.form().table().spins()[i].row.pairs[veltrix::RED_BLACK];
        QCOMPARE(columns[i].balance[veltrix::RED_BLACK].low, cells.balance);
        QCOMPARE(columns[i].gain[veltrix::RED_BLACK].high, cells.gain);
        QCOMPARE(columns[i].net[veltrix::RED_BLACK].low, cells.net);
        QCOMPARE(columns[i].reset, i == 3);  // the RESET before the fourth spin
    }
    QVERIFY(columns[2].balance[veltrix::RED_BLACK].low < 0);  // 18 lost the bet on black

    window.chooseMenu("MenuItemUndo");  // 2
    window.chooseMenu("MenuItemUndo");  // 11; the RESET stays
    chart->grab();                      // drawn anew when in sight
    QCOMPARE(chart->plot().columns().size(), std::size_t{3});
    window.clickKey(5);
    QCOMPARE(chart->plot().columns().size(), std::size_t{4});
    // The RESET outlived the two undos, so the next spin, now the fourth column again, must carry
    // its mark.
    QVERIFY(chart->plot().columns()[3].reset);
}

// Forty zeros on a pending martingale bet take the balance to -11811160063 at the table
// maximum; the chart's value labels must have room for it in a small window too.
void SessionTest::chartLabelsReadWhole() {
    WindowDriver window;
    auto* chart = window.form().findChild<veltrix::window::BalanceChart*>("BalanceChart");
    QVERIFY(chart != nullptr);
    window.clickKeys({2, 4});
    for (int i = 0; i < 40; ++i) window.clickKey(0);
    window.form().resize(700, 420);
    window.control<QTabWidget>("PageControl1")->setCurrentIndex(3);
    // Draws the chart at the small size, so that the label width and value range read below belong
    // to this session and this window.
    chart->grab();

    const veltrix::Amount lowest =
        window.form().table().spins().back().row.pairs[veltrix::RED_BLACK].balance;
    // Forty zeros lose forty stakes: 31 that double from 1 up to the table maximum of 2^30 add up
    // to 2^31 - 1, and 9 more are lost at that maximum. The shift is done in Amount because 2^31
    // does not fit a 32-bit int.
    QCOMPARE(lowest, -((veltrix::Amount{1} << 31) - 1 + 9 * veltrix::TABLE_MAX_LIMIT));
    QCOMPARE(chart->valueRange(veltrix::RED_BLACK).first, lowest);
    const int needed = chart->fontMetrics().horizontalAdvance(QString::number(lowest));
    QVERIFY2(
        chart->labelWidth() > needed,
        qPrintable(QStringLiteral("%1 px for a %2 px label").arg(chart->labelWidth()).arg(needed)));
    QVERIFY(chart->labelWidth() < chart->width() / 2);  // the panel keeps most of the width
}

QTEST_MAIN(SessionTest)
#include "session_test.moc"
