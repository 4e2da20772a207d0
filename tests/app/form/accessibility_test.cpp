// What a screen reader is told: the window's accessibility tree, read through QAccessible as an
// assistive technology reads it, names and roles of every control a player uses, and the
// values and summaries that follow the session.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "window_driver.h"

using veltrix::window::test::WindowDriver;

namespace {

// Finds the control by its object name through the driver and asks Qt for its interface. A missing
// interface throws instead of returning null, so callers use the result without checking it. Qt's
// accessibility layer owns the interface, so it must not be deleted here.
QAccessibleInterface* accessibleOf(WindowDriver& window, const QString& name) {
    QAccessibleInterface* found =
        QAccessible::queryAccessibleInterface(window.control<QObject>(name));
    if (found == nullptr)
        throw std::runtime_error("no accessible interface for " + name.toStdString());
    return found;
}

// Calls `visit` for every interface under `root`, as an assistive technology walks the tree.
// Tables are read as far as their headers and first rows: the carnet holds half a million cells.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    // The parent is visited before its children. It is dereferenced at once, so `root` must not be
    // null.
    visit(root);
    // The cap counts direct children and holds only for the Table role: a table with 500000
    // children is read for indexes 0 to 199, while every other role is read in full.
    const int count =
        root->role() == QAccessible::Table ? std::min(root->childCount(), 200) : root->childCount();
    for (int i = 0; i < count; ++i) {
        // An index below childCount() may still give no interface; such a child is skipped with
        // everything below it.
        if (QAccessibleInterface* child = root->child(i)) walk(child, visit);
    }
}

// Builds the failure text for one interface. Table cells have no QObject behind them, so they
// print as "<cell>"; the role is printed in hex, which for a button gives "(role 0x2b)".
QString describe(QAccessibleInterface* item) {
    const QObject* object = item->object();
    return QStringLiteral("%1 (role 0x%2)")
        .arg(object != nullptr ? object->objectName() + QLatin1Char(' ') +
                                     QString::fromLatin1(object->metaObject()->className())
                               : QStringLiteral("<cell>"))
        .arg(int(item->role()), 0, 16);
}

// The roles of controls a player reads or works; each must say what it is.
bool isPlayerRole(QAccessible::Role role) {
    // Decides what nothingInTheTreeIsNameless checks. ProgressBar falls to the default, so the
    // name of RiskProgress is checked only by its row in the data table.
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::EditableText:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::PageTab:
        case QAccessible::Chart:
        case QAccessible::Cell:
        case QAccessible::ColumnHeader:
        case QAccessible::MenuItem:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own WindowDriver, so no session carries over to the
// next.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void everyPlayerControlHasItsNameAndRole_data();
    void everyPlayerControlHasItsNameAndRole();
    void nothingInTheTreeIsNameless();
    void diagnosticControlsAreNotInTheTree();
    void stakeBoxesSayTheirValue();
    void trackBarNameFollowsItsValue();
    void chartAndListsSummariseTheSession();
    void carnetCellsAreNamed();
};

void AccessibilityTest::everyPlayerControlHasItsNameAndRole_data() {
    // One row per control: its object name, the role as an int, and the exact name a screen reader
    // should speak.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // The control's name is also the row's tag, so a failing row says which control it was. Tags
    // should stay unique.
    const auto row = [](const char* control, QAccessible::Role role, const char* name) {
        QTest::newRow(control) << QString::fromLatin1(control) << int(role)
                               << QString::fromLatin1(name);
    };
    row("SpeedButton1", QAccessible::Button, "1, red");
    row("SpeedButton17", QAccessible::Button, "17, black");
    row("SpeedButton36", QAccessible::Button, "36, red");
    // The number buttons follow their numbers from 1 to 36, and zero comes after them as button
    // 37.
    row("SpeedButton37", QAccessible::Button, "0, zero");
    row("Edit7", QAccessible::EditableText, "stake on red");
    row("Edit8", QAccessible::EditableText, "stake on black");
    row("Edit9", QAccessible::EditableText, "stake on odd");
    row("Edit10", QAccessible::EditableText, "stake on even");
    row("Edit11", QAccessible::EditableText, "stake on 1 to 18");
    row("Edit12", QAccessible::EditableText, "stake on 19 to 36");
    row("Button2", QAccessible::Button, "RND");
    row("SpinEdit1", QAccessible::SpinBox, "spins RND draws");
    // The number at the end is the track bar's value in a fresh window, so this row depends on the
    // starting value being 1.
    row("TITrackBar1", QAccessible::Slider, "Rid. Progressione, 1");
    row("Memo1", QAccessible::List, "spins");
    row("StringGrid1", QAccessible::Table, "CARNET");
    row("CheckBox1", QAccessible::CheckBox, "noir/rouge");
    row("CheckBox2", QAccessible::CheckBox, "1/18 19/36");
    row("CheckBox3", QAccessible::CheckBox, "even/odd");
    row("CheckBoxAlertOnce", QAccessible::CheckBox, "alert once");
    row("SpinEdit2", QAccessible::SpinBox, "STOP LOSE");
    row("SpinEdit3", QAccessible::SpinBox, "STOP WIN");
    row("SpinEdit4", QAccessible::SpinBox, "TABLE MAX");
    row("Memo3", QAccessible::List, "red/black history");
    row("Memo4", QAccessible::List, "passe/manque history");
    row("Memo5", QAccessible::List, "even/odd history");
    row("BalanceChart", QAccessible::Chart, "CHART");
    row("RiskBankroll", QAccessible::EditableText, "bankroll");
    row("RiskGoal", QAccessible::EditableText, "goal");
    row("RiskSpins", QAccessible::EditableText, "spins per session");
    row("RiskSessions", QAccessible::EditableText, "sessions");
    row("RiskSeed", QAccessible::EditableText, "seed");
    row("RiskFromHere", QAccessible::CheckBox, "from here");
    row("RiskRun", QAccessible::Button, "RUN");
    row("RiskCancel", QAccessible::Button, "Cancel");
    row("RiskProgress", QAccessible::ProgressBar, "study progress");
    row("RiskHistogram", QAccessible::Chart, "final net results");
}

void AccessibilityTest::everyPlayerControlHasItsNameAndRole() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    WindowDriver window;
    QAccessibleInterface* item = accessibleOf(window, control);
    QCOMPARE(int(item->role()), role);
    QCOMPARE(item->text(QAccessible::Name), name);

    // Reachable from the window, as a screen reader finds it.
    bool reached = false;
    // Comparing pointers is enough because Qt keeps one interface per object: the one met on the
    // walk is the same one the lookup returned. This catches a control that has an interface but
    // hangs outside the window's tree.
    walk(QAccessible::queryAccessibleInterface(&window.form()),
         [&](QAccessibleInterface* each) { reached = reached || each == item; });
    QVERIFY(reached);
}

void AccessibilityTest::nothingInTheTreeIsNameless() {
    WindowDriver window;
    // Spins are entered first so that the lists and the carnet have content to be named; 0 adds a
    // row for a number that is neither red nor black.
    window.clickKeys({36, 36, 0});
    QStringList nameless;
    int players = 0;
    walk(QAccessible::queryAccessibleInterface(&window.form()), [&](QAccessibleInterface* item) {
        if (!isPlayerRole(item->role())) return;
        // Counted before the heading exemption below, so column headings add to the total although
        // their names are not checked.
        ++players;
        // A blank column heading stands over a blank column; a table cell may be blank too
        // but still says so.
        if (item->role() == QAccessible::ColumnHeader) return;
        // A name made only of spaces says nothing to a listener, so it counts as missing.
        if (item->text(QAccessible::Name).trimmed().isEmpty()) nameless.append(describe(item));
    });
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("\n"))));
    // Guards against an empty pass: a walk that found nothing would also leave `nameless` empty.
    // The sum is 53, so at least 54 player controls must have been met.
    QVERIFY2(players > 37 + 6 + 10, qPrintable(QString::number(players)));
}

void AccessibilityTest::diagnosticControlsAreNotInTheTree() {
    WindowDriver window;
    QStringList found;
    walk(QAccessible::queryAccessibleInterface(&window.form()), [&](QAccessibleInterface* item) {
        const QObject* object = item->object();
        // Cells have no object and therefore no object name to compare.
        if (object == nullptr) return;
        if (object->objectName() == QLatin1String("Button1") ||
            object->objectName() == QLatin1String("Memo2")) {
            found.append(object->objectName());
        }
    });
    QCOMPARE(found, QStringList{});
    // Still there for the program's own diagnostics.
    window.control<QWidget>("Button1");
    window.control<QWidget>("Memo2");
}

void AccessibilityTest::stakeBoxesSayTheirValue() {
    WindowDriver window;
    // The interface is fetched once and read again after each change, so the checks also show that
    // it reports the current state and not the one it was created in.
    QAccessibleInterface* black = accessibleOf(window, "Edit8");
    QCOMPARE(black->text(QAccessible::Value), QStringLiteral("0"));
    QCOMPARE(black->text(QAccessible::Description), QStringLiteral("no bet"));
    window.clickKeys({36, 36});  // black advised, 1 unit
    QCOMPARE(black->text(QAccessible::Value), QStringLiteral("1"));
    QCOMPARE(black->text(QAccessible::Description), QStringLiteral("advised: 1"));
    // Advice on black must leave the opposite box alone: red still says there is no bet.
    QCOMPARE(accessibleOf(window, "Edit7")->text(QAccessible::Description),
             QStringLiteral("no bet"));
    // Undo takes back the second 36. A single 36 is not enough for advice, so the box returns to
    // its first description.
    window.chooseMenu("MenuItemUndo");
    QCOMPARE(black->text(QAccessible::Description), QStringLiteral("no bet"));
}

void AccessibilityTest::trackBarNameFollowsItsValue() {
    WindowDriver window;
    QAccessibleInterface* trackBar = accessibleOf(window, "TITrackBar1");
    window.chooseMenu("MenuItem7");  // IMBATTIBILE: the track bar to 5
    QCOMPARE(trackBar->text(QAccessible::Name), QStringLiteral("Rid. Progressione, 5"));
    // Sets the value without the menu, to show that the name follows the value however it was
    // changed.
    window.setValue("TITrackBar1", 12);
    QCOMPARE(trackBar->text(QAccessible::Name), QStringLiteral("Rid. Progressione, 12"));
    QCOMPARE(trackBar->valueInterface()->currentValue().toInt(), 12);
}

void AccessibilityTest::chartAndListsSummariseTheSession() {
    WindowDriver window;
    QAccessibleInterface* chart = accessibleOf(window, "BalanceChart");
    // The summary for an empty session, read before the first key is clicked.
    QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("No spins yet"));
    // Two of the three chances are switched on. The summary expected below therefore has a part
    // for red/black and one for even/odd, and nothing for passe/manque.
    window.setChances(true, false, true);
    window.clickKeys({36, 36, 18, 15});
    // Black lost 1 on 18 (red), then 2 won on 15: the net result is +1.
    const veltrix::CarnetRow last = window.form().table().spins().back().row;
    // Each arg() fills the lowest marker still open, so the calls must stay in the order of the
    // markers: MS, MG and net of red/black, then the same three of even/odd.
    const QString expected =
        QStringLiteral("4 spins. red/black: MS %1, MG %2, net %3. even/odd: MS %4, MG %5, net %6.")
            .arg(last.pairs[veltrix::RED_BLACK].balance)
            .arg(last.pairs[veltrix::RED_BLACK].gain)
            .arg(last.pairs[veltrix::RED_BLACK].net)
            .arg(last.pairs[veltrix::EVEN_ODD].balance)
            .arg(last.pairs[veltrix::EVEN_ODD].gain)
            .arg(last.pairs[veltrix::EVEN_ODD].net);
    QCOMPARE(chart->text(QAccessible::Description), expected);
    // The expected text is built from the session's own figures and would agree with a wrong net
    // as well. This pins the number itself: -1 + 2 = 1.
    QCOMPARE(last.pairs[veltrix::RED_BLACK].net, 1);

    QCOMPARE(accessibleOf(window, "Memo1")->text(QAccessible::Description),
             QStringLiteral("4 spins, latest 15"));
    // 15 is black, so the newest line of the red/black history is N.
    QCOMPARE(accessibleOf(window, "Memo3")->text(QAccessible::Description),
             QStringLiteral("4 lines, latest N"));
    // Removes the 15, leaving 36, 36, 18; both the list and the chart must drop to three spins.
    window.chooseMenu("MenuItemUndo");
    QCOMPARE(accessibleOf(window, "Memo1")->text(QAccessible::Description),
             QStringLiteral("3 spins, latest 18"));
    // Only the opening is compared, because the figures after it are now those of the third spin.
    QVERIFY2(chart->text(QAccessible::Description).startsWith(QStringLiteral("3 spins.")),
             qPrintable(chart->text(QAccessible::Description)));
    // The three spins are still there, so the chart must tell "nothing selected" apart from "No
    // spins yet".
    window.setChances(false, false, false);
    QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("No chance switched on"));
}

void AccessibilityTest::carnetCellsAreNamed() {
    WindowDriver window;
    window.clickKeys({36, 36});
    QAccessibleTableInterface* grid = accessibleOf(window, "StringGrid1")->tableInterface();
    // tableInterface() gives null for an interface that is not a table, and the cell checks below
    // need one.
    QVERIFY(grid != nullptr);
    // Model row 1 is the second spin; model column c is grid column c + 1.
    QCOMPARE(grid->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("perm: 36"));
    // A cell's name is its column heading, the pair it belongs to and its value, so it makes sense
    // without the row around it. 36 is red, hence R.
    QCOMPARE(grid->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("sort red/black: R"));
    QCOMPARE(grid->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("Mrn red/black: N"));
    // The same 1 unit on black that the stake box advises after 36, 36.
    QCOMPARE(grid->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("MT red/black: 1"));
    // Row 2 has no spin yet. The cell says "blank" instead of having an empty name, which is what
    // lets nothingInTheTreeIsNameless include cells.
    QCOMPARE(grid->cellAt(2, 3)->text(QAccessible::Name), QStringLiteral("blank"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
