// The window by keyboard alone: where the focus starts and goes, that it can always be seen,
// the keys that change tab from anywhere, the RND count box's keys, typed numbers the tool
// refuses, and the mnemonics of the tabs and of the question EXIT asks.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <set>

#include "event_words.h"
#include "look/palette.h"
#include "window_driver.h"

using veltrix::window::test::WindowDriver;

namespace {

// Drives the real window with key events and checks what they reach: the focus, the shown tab, the
// spin list and the number boxes. Each test builds its own WindowDriver and so starts from a fresh
// window, activates it, puts the focus somewhere and sends keys, mostly to
// QApplication::focusWidget(), so they meet the focused control first, as typing does. Activation
// has to come before the focus checks, since focusWidget() follows the active window. Expected
// refusal texts are asked of the token parser itself.
void activate(WindowDriver& window) {
    window.form().activateWindow();
    // Activation is asynchronous, so this waits for it. A failed QVERIFY returns from this helper
    // alone: the test is marked failed, but its caller runs on.
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
}

QTabWidget* tabs(WindowDriver& window) {
    return window.control<QTabWidget>("PageControl1");
}

// The control a player sees holding the focus: a spin box rather than its inner line edit, but
// the tab bar rather than the whole tab widget.
QWidget* focusControl() {
    QWidget* focus = QApplication::focusWidget();
    // Climbs while the parent hands its focus to this child through focusProxy(). A QTabWidget
    // does so with its tab bar, hence the last condition, without which the answer there would be
    // the whole tab widget. With no focus the loop ends at once and null is returned.
    while (focus != nullptr && focus->parentWidget() != nullptr &&
           focus->parentWidget()->focusProxy() == focus &&
           qobject_cast<QTabWidget*>(focus->parentWidget()) == nullptr) {
        focus = focus->parentWidget();
    }
    return focus;
}

// Serves comparisons and failure messages alike, so a missing focus and an unnamed control still
// give a readable text.
QString focusName() {
    const QWidget* focus = focusControl();
    if (focus == nullptr) return QStringLiteral("<none>");
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                         : focus->objectName();
}

QString typedLabel(WindowDriver& window) {
    return window.control<QLabel>("TypedNumber")->text();
}

// Takes the expected wording from the parser's own exception, so the rows below follow it if it
// changes. A token the parser accepts gives an empty string; exceptions of other types pass
// through.
QString toolMessage(const char* token) {
    try {
        veltrix::formats::parseEventToken(token);
    } catch (const veltrix::formats::TokenError& error) {
        return QString::fromLatin1(error.what());
    }
    return {};
}

// Every control Tab reaches on the current page, in order, starting from `first`.
QList<QWidget*> tabCycle(QWidget* first) {
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    // The bound ends the walk even if the focus never repeats; a page with more than 40 stops
    // would be cut short.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = focusControl();
        // Coming back to any visited control ends the walk, not just to the first. A control that
        // keeps Tab for itself is therefore met twice running and shortens the list: if the tab
        // bar did so, the list would hold one entry.
        if (focus == nullptr || visited.contains(focus)) break;
        visited.append(focus);
        // The key goes to the widget that really holds the focus, which may be a child of the
        // control just recorded.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

}  // namespace

// Qt Test runs each private slot as a test, and pairs it with the slot of the same name plus
// "_data", running it once for each row. Renaming one of a pair without the other breaks that
// link.
class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void windowStartsWithTheFocusOnTheTable();
    void tabLeavesTheCarnetGrid_data();
    void tabLeavesTheCarnetGrid();
    void tabChangesFromAnywhere_data();
    void tabChangesFromAnywhere();
    void tabsHaveMnemonics_data();
    void tabsHaveMnemonics();
    void focusIsVisibleOnEveryControl();
    void undoKeysMeanTheSessionInEveryNumberBox_data();
    void undoKeysMeanTheSessionInEveryNumberBox();
    void returnInTheCountBoxEntersTheSpinTypedAtTheTable();
    void countBoxKeepsItsTypingAndReturnGoesBackToTheTable();
    void typedTokensTheToolRefuses_data();
    void typedTokensTheToolRefuses();
    void exitQuestionHasMnemonics();
};

void KeyboardTest::windowStartsWithTheFocusOnTheTable() {
    WindowDriver window;
    activate(window);
    // Nothing here has set the focus, so this is the window's own choice. The digits typed next
    // must then count as a spin without a click first.
    QCOMPARE(focusName(), QStringLiteral("Panel1"));
    window.typeKeys("17");
    window.pressKey(Qt::Key_Return);
    QCOMPARE(window.lines("Memo1"), QStringList{"17"});
}

void KeyboardTest::tabLeavesTheCarnetGrid_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
}

void KeyboardTest::tabLeavesTheCarnetGrid() {
    QFETCH(int, key);
    WindowDriver window;
    window.clickKeys({4, 5, 6});
    activate(window);
    tabs(window)->setCurrentIndex(1);
    auto* grid = window.control<QTableView>("StringGrid1");
    grid->setFocus(Qt::TabFocusReason);
    // Qt reports Shift+Tab as Key_Backtab with Shift still held, so the modifier is sent along
    // with it.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    // A table view by default uses Tab to step between its cells. Both conditions are needed
    // because isAncestorOf() does not count the widget itself: the focus may be neither inside the
    // grid nor on it.
    QVERIFY2(!grid->isAncestorOf(focusControl()) && focusControl() != grid,
             qPrintable(focusName()));
}

void KeyboardTest::tabChangesFromAnywhere_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");  // the control holding the focus on that page
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");

    // Keys and modifiers travel through the int columns as plain numbers and are cast back to
    // their Qt types when the key is sent.
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Tab in the carnet grid")
        << 1 << "StringGrid1" << int(Qt::Key_Tab) << ctrl << 2;
    QTest::newRow("Ctrl+Shift+Tab in the carnet grid")
        << 1 << "StringGrid1" << int(Qt::Key_Backtab) << ctrlShift << 0;
    QTest::newRow("Ctrl+PgDown in the carnet grid")
        << 1 << "StringGrid1" << int(Qt::Key_PageDown) << ctrl << 2;
    QTest::newRow("Ctrl+PgUp in the carnet grid")
        << 1 << "StringGrid1" << int(Qt::Key_PageUp) << ctrl << 0;
    QTest::newRow("Ctrl+Tab in the RND count box")
        << 0 << "SpinEdit1" << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+PgDown on the track bar")
        << 0 << "TITrackBar1" << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+PgUp in the table maximum box")
        << 2 << "SpinEdit4" << int(Qt::Key_PageUp) << ctrl << 1;
    // The pages run from 0 to 6, so one step back from 0 gives 6; the HISTORY row below checks the
    // other end, 6 to 0.
    QTest::newRow("Ctrl+Shift+Tab on the first tab wraps to the last")
        << 0 << "Panel1" << int(Qt::Key_Backtab) << ctrlShift << 6;
    QTest::newRow("Ctrl+Tab on the chart goes on to RISK")
        << 3 << "BalanceChart" << int(Qt::Key_Tab) << ctrl << 4;
    QTest::newRow("Ctrl+Tab in a RISK field goes on to STATS")
        << 4 << "RiskSessions" << int(Qt::Key_Tab) << ctrl << 5;
    QTest::newRow("Ctrl+Tab on the STATS details goes on to HISTORY")
        << 5 << "StatsDetails" << int(Qt::Key_Tab) << ctrl << 6;
    QTest::newRow("Ctrl+Tab in the HISTORY table wraps to the first")
        << 6 << "HistoryTable" << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("Ctrl+PgUp in a RISK field")
        << 4 << "RiskBankroll" << int(Qt::Key_PageUp) << ctrl << 3;
}

void KeyboardTest::tabChangesFromAnywhere() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);

    WindowDriver window;
    window.clickKeys({4, 5});
    activate(window);
    // The page is shown before its control gets the focus: a control on a hidden page would not
    // take it yet, and the key would go elsewhere.
    tabs(window)->setCurrentIndex(page);
    window.control<QWidget>(focus)->setFocus(Qt::TabFocusReason);
    const int value = window.control<QSpinBox>("SpinEdit4")->value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs(window)->currentIndex(), expected);
    // The focus follows onto the page shown, where the next keys go.
    QVERIFY2(tabs(window)->currentWidget()->isAncestorOf(focusControl()), qPrintable(focusName()));
    // Page Up and Page Down also step spin boxes and sliders. The key must be spent on the tab
    // change alone, so the box keeps the value read before the key and the track bar stays at its
    // start value of 1.
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->value(), value);
    QCOMPARE(window.control<QWidget>("TITrackBar1")->property("value").toInt(), 1);
}

void KeyboardTest::tabsHaveMnemonics_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<int>("expected");
    QTest::newRow("Alt+T: Table") << int(Qt::Key_T) << 0;
    QTest::newRow("Alt+C: CARNET") << int(Qt::Key_C) << 1;
    QTest::newRow("Alt+I: options") << int(Qt::Key_I) << 2;
    QTest::newRow("Alt+H: CHART") << int(Qt::Key_H) << 3;
    QTest::newRow("Alt+R: RISK") << int(Qt::Key_R) << 4;
    QTest::newRow("Alt+S: STATS") << int(Qt::Key_S) << 5;
}

void KeyboardTest::tabsHaveMnemonics() {
    QFETCH(int, letter);
    QFETCH(int, expected);
    WindowDriver window;
    activate(window);
    // Starting from the page after, so that every mnemonic has to change the page.
    const int start = (expected + 1) % tabs(window)->count();
    tabs(window)->setCurrentIndex(start);
    tabs(window)->currentWidget()->setFocus();
    // The page may not accept the focus, which can leave no focus widget; the form then receives
    // the key.
    QTest::keyClick(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window.form(),
        Qt::Key(letter), Qt::AltModifier);
    QCOMPARE(tabs(window)->currentIndex(), expected);

    // No two mnemonics of the tabs and the menu bar share a letter.
    std::set<QChar> letters{u'O', u'P'};  // OPTIONS, PROGRESSIONI
    for (int i = 0; i < tabs(window)->count(); ++i) {
        const QString text = tabs(window)->tabText(i);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
        // insert() reports false for a letter already in the set. A tab written "&options" would
        // fail here, because O is seeded above for the menu bar.
        QVERIFY2(letters.insert(text.at(amp + 1).toUpper()).second, qPrintable(text));
    }
}

void KeyboardTest::focusIsVisibleOnEveryControl() {
    WindowDriver window;
    window.clickKeys({4, 5, 6});
    activate(window);
    TForm1& form = window.form();
    const QColor ringColour =
        veltrix::window::palette::ADVISED_STAKE;  // the window's own yellow and black
    int checked = 0;
    for (int page = 0; page < tabs(window)->count(); ++page) {
        tabs(window)->setCurrentIndex(page);
        QWidget* start = tabs(window)->tabBar();
        // The whole cycle is collected before the pictures are taken, since the loop below clears
        // and moves the focus itself.
        const QList<QWidget*> controls = tabCycle(start);
        QVERIFY2(controls.size() >= 2, qPrintable(QString::number(page)));
        for (QWidget* control : controls) {
            // Without this, the control may still hold the focus from the step before, and the
            // first picture would already show its ring.
            if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
            // The middle of the control's top edge, in form coordinates because the whole form is
            // grabbed. These match image pixels only at a device pixel ratio of 1.
            const QPoint at = control->mapTo(&form, QPoint(control->width() / 2, 0));
            const QImage before = form.grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            QCOMPARE(focusControl(), control);
            const QImage after = form.grab().toImage();
            const QString name = control->objectName().isEmpty()
                                     ? QString::fromLatin1(control->metaObject()->className())
                                     : control->objectName();
            QVERIFY2(after.pixelColor(at) == ringColour,
                     qPrintable(name + QStringLiteral(": edge ") + after.pixelColor(at).name()));
            QVERIFY2(after.pixelColor(at + QPoint(0, 1)) == QColor(Qt::black),
                     qPrintable(name + QStringLiteral(": inner line")));
            // One changed pixel of the two is enough, so a control whose edge is yellow anyway can
            // still pass by its inner line.
            QVERIFY2(
                before.pixelColor(at) != after.pixelColor(at) ||
                    before.pixelColor(at + QPoint(0, 1)) != after.pixelColor(at + QPoint(0, 1)),
                qPrintable(name + QStringLiteral(": looked focused already")));
            ++checked;
        }
    }
    // The tab bar counts again on each page. Seven pages at the minimum of two controls give 14,
    // so 15 requires at least one page to offer more.
    QVERIFY(checked >= 15);
}

void KeyboardTest::undoKeysMeanTheSessionInEveryNumberBox_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::newRow("the RND count box") << 0 << "SpinEdit1";
    QTest::newRow("the table maximum") << 2 << "SpinEdit4";
    QTest::newRow("STOP WIN") << 2 << "SpinEdit3";
}

void KeyboardTest::undoKeysMeanTheSessionInEveryNumberBox() {
    QFETCH(int, page);
    QFETCH(QString, box);
    WindowDriver window;
    window.clickKeys({5, 6});
    activate(window);
    tabs(window)->setCurrentIndex(page);
    auto* spin = window.control<QSpinBox>(box);
    spin->setFocus(Qt::TabFocusReason);
    // Selecting first makes 7 replace the old number; beside the count box's initial 1 it would
    // make a two-digit number.
    spin->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QCOMPARE(spin->value(), 7);

    // Looks up the focus at each press, so a key follows the focus if an earlier one moved it.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // A line edit has its own undo for Ctrl+Z. Here the key must take back the last spin, 6, and
    // leave the typed 7 alone.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.lines("Memo1"), QStringList{"5"});
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.lines("Memo1"), (QStringList{"5", "6"}));
    // Undoes once more so that Ctrl+Y has a spin to bring back.
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window.lines("Memo1"), (QStringList{"5", "6"}));
    // The box keeps what was typed in it.
    QCOMPARE(spin->value(), 7);
    QCOMPARE(spin->text(), QStringLiteral("7"));
}

void KeyboardTest::returnInTheCountBoxEntersTheSpinTypedAtTheTable() {
    WindowDriver window;
    activate(window);
    window.typeKeys("17");
    QCOMPARE(typedLabel(window), QStringLiteral("17"));
    auto* count = window.control<QSpinBox>("SpinEdit1");
    count->setFocus(Qt::TabFocusReason);
    // The count box has the focus, but 17 is still waiting at the table, so Return enters that
    // spin and leaves the count at 1. The next test covers Return with nothing waiting.
    window.pressKey(Qt::Key_Return);
    QCOMPARE(window.lines("Memo1"), QStringList{"17"});
    QCOMPARE(count->value(), 1);
    QCOMPARE(typedLabel(window), QString());
}

void KeyboardTest::countBoxKeepsItsTypingAndReturnGoesBackToTheTable() {
    WindowDriver window;
    activate(window);
    auto* count = window.control<QSpinBox>("SpinEdit1");
    count->setFocus(Qt::TabFocusReason);
    // The selected 1 is replaced, so the box reads 17 and not a longer number.
    count->selectAll();
    window.typeKeys("17");
    window.pressKey(Qt::Key_Return);
    QCOMPARE(count->value(), 17);
    QCOMPARE(window.lines("Memo1"), QStringList{});
    // The count is set; the next number typed is a spin.
    QCOMPARE(focusName(), QStringLiteral("Panel1"));
    window.typeKeys("9");
    // Key_Enter is the keypad's key, Key_Return the main one; the two tests together cover both.
    window.pressKey(Qt::Key_Enter);
    QCOMPARE(window.lines("Memo1"), QStringList{"9"});
    QCOMPARE(count->value(), 17);
}

// A refused token leaves the spin list empty and shows the parser's message; an accepted one adds
// its spin and clears the label.
void KeyboardTest::typedTokensTheToolRefuses_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("spins");
    QTest::addColumn<QString>("label");
    QTest::newRow("00, the double zero") << "00" << QStringList{} << toolMessage("00");
    QTest::newRow("37") << "37" << QStringList{} << toolMessage("37");
    QTest::newRow("100") << "100" << QStringList{} << toolMessage("100");
    QTest::newRow("000 is 0, as in the tool") << "000" << QStringList{"0"} << QString();
}

void KeyboardTest::typedTokensTheToolRefuses() {
    QFETCH(QString, digits);
    QFETCH(QStringList, spins);
    QFETCH(QString, label);
    WindowDriver window;
    activate(window);
    window.typeKeys(digits);
    window.pressKey(Qt::Key_Return);
    QCOMPARE(window.lines("Memo1"), spins);
    auto* shown = window.control<QLabel>("TypedNumber");
    QCOMPARE(shown->text(), label);
    // Beside the digits, and whole.
    QVERIFY2(
        shown->sizeHint().width() <= shown->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(shown->sizeHint().width()).arg(shown->width())));
    QVERIFY(shown->isVisible());
}

void KeyboardTest::exitQuestionHasMnemonics() {
    WindowDriver window;
    window.clickKey(7);
    activate(window);
    QStringList texts;
    int looks = 0;
    QTimer poll;
    poll.setInterval(10);
    // The question is modal and holds close() until it is answered, so the answer has to come from
    // a timer running inside the box's event loop. Ticks before the box is visible are ignored and
    // not counted.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // The texts are read and Alt+D is sent on the first look alone; later looks just count.
        // From the 101st, about a second at 10 ms each, the box is rejected, so close() returns
        // and the test fails instead of hanging.
        if (looks++ == 0) {
            for (QAbstractButton* button : box->buttons()) texts.append(button->text());
            // Discard by its mnemonic, as a player at the keyboard would.
            QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
        } else if (looks > 100) {
            box->reject();  // the mnemonic did nothing
        }
    });
    // Must start before close(), which does not return while the question is open.
    poll.start();
    window.form().close();
    poll.stop();
    // Proves the question appeared; a window that closed without asking would pass the next check.
    QVERIFY(looks > 0);
    QVERIFY2(!window.form().isVisible(), "Alt+D discarded the spins and closed the window");
    // Sorted so that the order of the buttons, which differs between platforms, does not matter.
    texts.sort();
    QCOMPARE(texts, (QStringList{"&Cancel", "&Discard", "&Save"}));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
