// The settings that last, as a player meets them: the window's size and place and the RISK
// tab's fields and plan ticks come back at the next start; every control the window's design
// names starts as the design says; and a damaged, out-of-range, unreadable or unwritable
// settings file leaves the defaults, is said once on the status line, and play goes on.
// Every window keeps its settings in a temporary folder, never the player's own.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "settings/settings_store.h"
#include "window_driver.h"

using veltrix::window::SettingsStore;
using veltrix::window::test::WindowDriver;

namespace {

// A settings file without this line is taken as damaged, as the row "not written by VELTRIX" below
// shows. Tests that write their own contents put it first, so that the value under test is the
// only thing the store can complain of.
const QString FORMAT_LINE = QStringLiteral("[General]\nformat=1\n");

// What a window shows of every control its design names, by name: the RISK tab's own controls
// (named Risk...) left out, as they are the ones that last.
QStringList designedState(TForm1& form) {
    // Each control becomes one entry such as "SpinEdit2=7" or "CheckBoxAlertOnce=on", so two
    // windows can be compared as plain lists, and a failure names the control that differs.
    QStringList state;
    for (QObject* each : form.findChildren<QObject*>()) {
        const QString name = each->objectName();
        // An object without a name could not be told from another in the list.
        if (name.isEmpty() || name.startsWith(QLatin1String("Risk"))) continue;
        QString value;
        if (auto* slider = qobject_cast<QAbstractSlider*>(each)) {
            value = QString::number(slider->value());
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(each)) {
            // text() belongs to the common base class, so spin boxes of whole numbers and of
            // fractions are read alike, with any prefix or suffix they show.
            value = spin->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(each)) {
            // A plain push button or menu entry has no on or off to compare, so only checkable
            // ones count.
            if (!button->isCheckable()) continue;
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else if (auto* action = qobject_cast<QAction*>(each)) {
            if (!action->isCheckable()) continue;
            value = action->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else if (auto* line = qobject_cast<QLineEdit*>(each)) {
            value = line->text();
        } else {
            continue;
        }
        state << name + QLatin1Char('=') + value;
    }
    // Sorting makes the comparison depend on names and values alone, not on the order in which the
    // window built its children.
    state.sort();
    return state;
}

// Gives the message shown now. No bar and a bar with no message both give an empty string, so a
// test that must tell them apart looks for the bar itself, as whatLastsComesBack does at its end.
QString statusLine(TForm1& form) {
    const auto* bar = form.findChild<QStatusBar*>(QStringLiteral("StatusLine"));
    return bar == nullptr ? QString() : bar->currentMessage();
}

// Replaces the whole file. The folder must exist already, since QFile does not make it. A failed
// check here is recorded but returns from this helper only: the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// Most tests here work in two steps: they prepare or spoil the file at path_, then build a
// SettingsStore on it and a WindowDriver on the store, and read what the window shows. Closing the
// window and building a second pair on the same path stands for the next start. Qt Test runs
// init() before each test and each data row, so no row sees another's file.
class SettingsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void theFileIsInTheConfigFolder_data();
    void theFileIsInTheConfigFolder();
    void storeReadsNumbersInTheirRange_data();
    void storeReadsNumbersInTheirRange();
    void whatLastsComesBack();
    void designedControlsStartAsDesigned();
    void aDamagedFileLeavesTheDefaults_data();
    void aDamagedFileLeavesTheDefaults();
    void aValueOutOfRangeLeavesItsDefault_data();
    void aValueOutOfRangeLeavesItsDefault();
    void anUnwritableFolderIsSaidOnceAndPlayGoesOn_data();
    void anUnwritableFolderIsSaidOnceAndPlayGoesOn();

  private:
    // Held by pointer so that init() can put a new folder in its place; the old one is deleted
    // from the disk with its contents at that moment.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;  // the settings file
};

void SettingsWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Only the temporary folder exists at this point, not the veltrix folder in it. Tests that
    // write the file themselves make that folder first; the others leave it to the store.
    path_ = dir_->filePath(QStringLiteral("veltrix/veltrix.conf"));
    // Nothing here may reach the player's own settings, whatever a window asks for.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->filePath(QStringLiteral("config"))));
}

void SettingsWindowTest::theFileIsInTheConfigFolder_data() {
    QTest::addColumn<QByteArray>("configHome");  // none: unset
    QTest::addColumn<QString>("path");

    // The expected paths rest on the HOME of /home/p that the test sets while it asks for the
    // path.
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/x/conf") << "/x/conf/veltrix/veltrix.conf";
    QTest::newRow("unset") << QByteArray() << "/home/p/.config/veltrix/veltrix.conf";
    QTest::newRow("relative, so ignored")
        << QByteArray("conf") << "/home/p/.config/veltrix/veltrix.conf";
}

void SettingsWindowTest::theFileIsInTheConfigFolder() {
    QFETCH(QByteArray, configHome);
    QFETCH(QString, path);
    // HOME is put back before the comparison, because a failing QCOMPARE returns at once and would
    // leave the false home to later tests. XDG_CONFIG_HOME needs no such care: init() sets it
    // again before each row.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/p");
    if (configHome.isEmpty()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", configHome);
    }
    const QString found = SettingsStore::standardPath();
    qputenv("HOME", home);
    QCOMPARE(found, path);
}

void SettingsWindowTest::storeReadsNumbersInTheirRange_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<std::optional<std::int64_t>>("read");  // in -5..1099511627776
    // Whether the store must have a problem to tell after the read.
    QTest::addColumn<bool>("noted");

    using Read = std::optional<std::int64_t>;
    QTest::newRow("a number") << QByteArray("42") << Read(42) << false;
    QTest::newRow("the low end") << QByteArray("-5") << Read(-5) << false;
    // The upper end does not fit in 32 bits, so a read that narrowed the number on the way would
    // fail here.
    QTest::newRow("the high end") << QByteArray("1099511627776") << Read(1099511627776) << false;
    QTest::newRow("blanks around it") << QByteArray("  7 ") << Read(7) << false;
    QTest::newRow("below") << QByteArray("-6") << Read() << true;
    QTest::newRow("above") << QByteArray("1099511627777") << Read() << true;
    // Too large for std::int64_t, whose maximum is 9223372036854775807: the value must be refused,
    // not wrapped round into the range.
    QTest::newRow("past 64 bits") << QByteArray("99999999999999999999") << Read() << true;
    QTest::newRow("trailing letters") << QByteArray("12abc") << Read() << true;
    QTest::newRow("a fraction") << QByteArray("3.5") << Read() << true;
    // Refused for its spelling, although 3 is in the range.
    QTest::newRow("a plus sign") << QByteArray("+3") << Read() << true;
    // A key with nothing after the equals sign is a problem to tell, unlike a key that is not
    // there at all, which the test reads as risk/missing.
    QTest::newRow("empty") << QByteArray("") << Read() << true;
}

void SettingsWindowTest::storeReadsNumbersInTheirRange() {
    QFETCH(QByteArray, written);
    QFETCH(std::optional<std::int64_t>, read);
    QFETCH(bool, noted);
    QVERIFY(QDir().mkpath(QFileInfo(path_).path()));
    // For the first row the file reads [General], format=1, [risk], value=42, and the store finds
    // the number under risk/value.
    writeFile(path_, FORMAT_LINE.toLatin1() + "[risk]\nvalue=" + written + "\n");
    SettingsStore store(path_);
    QCOMPARE(store.number<std::int64_t>(QStringLiteral("risk/value"), -5, 1099511627776), read);
    // A missing key gives no number and must not count as a problem: if it did, the rows with
    // noted false would fail below.
    QVERIFY(!store.number<std::int64_t>(QStringLiteral("risk/missing"), -5, 5).has_value());
    // Asking takes the problem away, so the answer is kept in a variable and the second call at
    // the end must find nothing.
    const auto problem = store.unsaidProblem();
    QCOMPARE(problem.has_value(), noted);
    if (noted)
        QVERIFY2(problem->line.contains(QLatin1String("risk/value")), qPrintable(problem->line));
    QCOMPARE(store.unsaidProblem().has_value(), false);  // said once
}

void SettingsWindowTest::whatLastsComesBack() {
    {
        // The inner block ends the first window and its store before the second store opens the
        // same file, as leaving the program would.
        SettingsStore settings(path_);
        WindowDriver window(settings);
        window.form().move(40, 30);
        window.form().resize(620, 410);
        window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->setText(QStringLiteral("250"));
        window.control<QLineEdit>(QStringLiteral("RiskSeed"))->setText(QStringLiteral("77"));
        // Not a number, so the next start must show 200 and not this word.
        window.control<QLineEdit>(QStringLiteral("RiskSpins"))->setText(QStringLiteral("none"));
        window.control<QCheckBox>(QStringLiteral("RiskFromHere"))->setChecked(true);
        window.control<QAction>(QStringLiteral("RiskTickMartingale"))->setChecked(true);
        // This plan is ticked by default, so clearing it shows that an "off" lasts too and is not
        // mistaken for a missing setting.
        window.control<QAction>(QStringLiteral("RiskTickFlat"))->setChecked(false);
        QVERIFY(window.form().close());
        QCOMPARE(statusLine(window.form()), QString());
    }
    SettingsStore settings(path_);
    WindowDriver window(settings);
    QCOMPARE(window.form().pos(), QPoint(40, 30));
    QCOMPARE(window.form().size(), QSize(620, 410));
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->text(),
             QStringLiteral("250"));
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskSeed"))->text(), QStringLiteral("77"));
    // A field a study would refuse starts from its default.
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskSpins"))->text(), QStringLiteral("200"));
    // Never touched in the first window, so it shows its default.
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskGoal"))->text(), QStringLiteral("20"));
    QVERIFY(window.control<QCheckBox>(QStringLiteral("RiskFromHere"))->isChecked());
    QVERIFY(window.control<QAction>(QStringLiteral("RiskTickMartingale"))->isChecked());
    QVERIFY(!window.control<QAction>(QStringLiteral("RiskTickFlat"))->isChecked());
    // With nothing to say the window has no status bar at all, not merely an empty one.
    QCOMPARE(window.form().findChild<QStatusBar*>(), nullptr);
}

void SettingsWindowTest::designedControlsStartAsDesigned() {
    // A window built without a store gives the reference. The temporary driver lives until the end
    // of this statement, by which time the list holds its own strings.
    const QStringList designed = designedState(WindowDriver().form());
    {
        SettingsStore settings(path_);
        WindowDriver window(settings);
        window.setValue(QStringLiteral("TITrackBar1"), 4);
        window.setValue(QStringLiteral("SpinEdit2"), 7);   // stop lose
        window.setValue(QStringLiteral("SpinEdit3"), 9);   // stop win
        window.setValue(QStringLiteral("SpinEdit1"), 12);  // the RND count
        window.setChances(false, true, true);
        window.setChecked(QStringLiteral("CheckBoxAlertOnce"), true);
        window.chooseMenu(QStringLiteral("MenuItem7"));  // IMBATTIBILE
        // Guards the test itself: had none of the changes above taken effect, the last comparison
        // would pass without proving anything.
        QVERIFY(designedState(window.form()) != designed);
        QVERIFY(window.form().close());
    }
    SettingsStore settings(path_);
    WindowDriver window(settings);
    QCOMPARE(designedState(window.form()), designed);
}

void SettingsWindowTest::aDamagedFileLeavesTheDefaults_data() {
    QTest::addColumn<QByteArray>("contents");  // none: a folder in the file's place
    QTest::addColumn<QString>("said");

    const QString damaged = QStringLiteral("The settings were damaged: the defaults are used.");
    // Bytes that are not INI at all, and an INI file without VELTRIX's format line.
    QTest::newRow("garbage bytes")
        << QByteArray("\x01\xff\xfe[[[\n==\n[risk\nbankroll=5\n\x7f\xc3\x28", 26) << damaged;
    QTest::newRow("high bytes only") << QByteArray("\xff\xfe\xfd\xfc\xfb") << damaged;
    QTest::newRow("not written by VELTRIX")
        << QByteArray("[risk]\nbankroll=5\n[window]\nwidth=600\n") << damaged;
    QTest::newRow("a folder in its place")
        << QByteArray() << QStringLiteral("The settings cannot be read: the defaults are used.");
}

void SettingsWindowTest::aDamagedFileLeavesTheDefaults() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, said);
    // With no contents, mkpath makes a folder at path_ itself, where the file should be; otherwise
    // it makes only the folder that will hold the file.
    QVERIFY(QDir().mkpath(contents.isEmpty() ? path_ : QFileInfo(path_).path()));
    if (!contents.isEmpty()) writeFile(path_, contents);
    const QSize designed = WindowDriver().form().size();
    {
        SettingsStore settings(path_);
        WindowDriver window(settings);
        QCOMPARE(statusLine(window.form()), said);
        auto* bar = window.form().findChild<QStatusBar*>(QStringLiteral("StatusLine"));
        // The window grows by the height of the bar, so the message takes no room from the
        // controls.
        QCOMPARE(window.form().size(), designed + QSize(0, bar->sizeHint().height()));
        QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->text(),
                 QStringLiteral("100"));
        QVERIFY(window.control<QAction>(QStringLiteral("RiskTickFlat"))->isChecked());
        // Set up after the first message is on the line, so it counts later changes only. The
        // signal also comes when a message is cleared, so a count of 0 means the line stayed as it
        // was.
        QSignalSpy saidAgain(bar, &QStatusBar::messageChanged);
        window.clickKeys({1, 2});
        window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->setText(QStringLiteral("300"));
        QVERIFY(window.form().saveSpins(dir_->filePath(QStringLiteral("spins.txt"))));
        QVERIFY(window.form().close());
        QCOMPARE(saidAgain.count(), 0);  // said once: closing said nothing more
        QCOMPARE(window.form().table().spinCount(), 2);
    }
    // A damaged file is written anew at the close; a folder in its place stays.
    SettingsStore settings(path_);
    WindowDriver window(settings);
    // After a damaged file the second start is silent and shows the 300 saved at the close. With a
    // folder in the way nothing could be saved, so the same message returns and the bankroll is
    // back at 100.
    QCOMPARE(statusLine(window.form()), contents.isEmpty() ? said : QString());
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->text(),
             contents.isEmpty() ? QStringLiteral("100") : QStringLiteral("300"));
}

void SettingsWindowTest::aValueOutOfRangeLeavesItsDefault_data() {
    QTest::addColumn<QString>("key");    // under its group, as the status line names it
    QTest::addColumn<QString>("value");  // out of its range
    // Two parts with a blank between: the control's name, or width or top for the window itself,
    // then its value.
    QTest::addColumn<QString>("shown");  // what the control then shows: its start

    const auto row = [](const char* name, const char* key, const char* value, const char* shown) {
        QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(value)
                            << QString::fromLatin1(shown);
    };
    row("bankroll 0", "risk/bankroll", "0", "RiskBankroll 100");
    row("bankroll past its maximum", "risk/bankroll", "1099511627777", "RiskBankroll 100");
    row("sessions negative", "risk/sessions", "-3", "RiskSessions 10000");
    // Nothing follows the blank because the seed field starts empty.
    row("seed a word", "risk/seed", "lucky", "RiskSeed ");
    row("a tick neither on nor off", "risk/plans/flat", "maybe", "RiskTickFlat on");
    // A tick is not read from a number: 1 does not mean on.
    row("from here a number", "risk/fromHere", "1", "RiskFromHere off");
    row("width 0", "window/width", "0", "width 431");
    row("top far off the screens", "window/top", "99999", "top 150");
}

void SettingsWindowTest::aValueOutOfRangeLeavesItsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // The setting, and every other one in range, to be found.
    QVERIFY(QDir().mkpath(QFileInfo(path_).path()));
    {
        // QSettings writes its changes out at the latest when it is destroyed, so the block must
        // end before the store reads the file.
        QSettings file(path_, QSettings::IniFormat);
        // A key without a group goes under [General], which gives the same format line as
        // FORMAT_LINE.
        file.setValue(QStringLiteral("format"), 1);
        const std::pair<const char*, int> others[] = {
            {"window/left", 60}, {"window/top", 50}, {"window/width", 600}, {"risk/goal", 55}};
        for (const auto& [other, number] : others) file.setValue(QLatin1String(other), number);
        // Written after the others, so that in the rows for window/width and window/top the bad
        // value replaces the good one: 99999 takes the place of 50.
        file.setValue(key, value);
    }
    SettingsStore settings(path_);
    WindowDriver window(settings);
    TForm1& form = window.form();
    QVERIFY2(
        statusLine(form).startsWith(QLatin1String("A setting out of range keeps its default: ")),
        qPrintable(statusLine(form)));
    // The line must name both key and value: for the first row it has to contain risk/bankroll =
    // "0.
    QVERIFY2(statusLine(form).contains(key + QStringLiteral(" = \"") + value),
             qPrintable(statusLine(form)));

    // The part before the first blank: "RiskFromHere off" gives RiskFromHere.
    const QString control = shown.section(QLatin1Char(' '), 0, 0);
    QString now;
    // The window's own measures are no controls, so they come first. After them findChild gives
    // null when the name belongs to another type, which sends each name on to the branch for its
    // kind; the plan ticks are actions and end in the last one.
    if (control == QLatin1String("width")) {
        now = QString::number(form.width());
    } else if (control == QLatin1String("top")) {
        now = QString::number(form.y());
    } else if (auto* box = form.findChild<QLineEdit*>(control)) {
        now = box->text();
    } else if (auto* check = form.findChild<QCheckBox*>(control)) {
        now = check->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    } else {
        now = window.control<QAction>(control)->isChecked() ? QStringLiteral("on")
                                                            : QStringLiteral("off");
    }
    QCOMPARE(control + QLatin1Char(' ') + now, shown);
    // One bad value must not cost its neighbours: the left edge holds in every row, and width and
    // top hold unless they are the setting under test.
    QCOMPARE(form.x(), 60);
    if (control != QLatin1String("width")) QCOMPARE(form.width(), 600);
    if (control != QLatin1String("top")) QCOMPARE(form.y(), 50);
    // The file's 55, not the default 20, so the other settings were really read.
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("RiskGoal"))->text(), QStringLiteral("55"));
}

void SettingsWindowTest::anUnwritableFolderIsSaidOnceAndPlayGoesOn_data() {
    QTest::addColumn<bool>("underAFile");

    // A folder under a plain file cannot be made, even by root.
    QTest::newRow("a plain file where the folder goes") << true;
    // Root writes to a read-only folder all the same.
    if (::geteuid() != 0) QTest::newRow("a read-only folder") << false;
}

void SettingsWindowTest::anUnwritableFolderIsSaidOnceAndPlayGoesOn() {
    QFETCH(bool, underAFile);
    const QString folder = QFileInfo(path_).path();
    if (underAFile) {
        // Puts a plain file under the folder's own name, so the path to the settings file leads
        // through something that is not a folder.
        writeFile(folder, "not a folder");
    } else {
        QVERIFY(QDir().mkpath(folder));
        // Reading and entering stay allowed but writing does not, so the store can look into the
        // folder but cannot create the file.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    {
        SettingsStore settings(path_);
        WindowDriver window(settings);
        // The message is there as soon as the window is built, before the player has changed
        // anything that would be lost.
        QCOMPARE(statusLine(window.form()),
                 QStringLiteral("The settings cannot be saved: what changes now will not last."));
        auto* bar = window.form().findChild<QStatusBar*>(QStringLiteral("StatusLine"));
        QSignalSpy saidAgain(bar, &QStatusBar::messageChanged);
        window.clickKeys({5, 6, 7});
        window.control<QLineEdit>(QStringLiteral("RiskBankroll"))->setText(QStringLiteral("300"));
        // The spins go to the temporary folder itself, outside the blocked one, so saving them
        // must still work.
        QVERIFY(window.form().saveSpins(dir_->filePath(QStringLiteral("spins.txt"))));
        QVERIFY(window.form().close());
        QCOMPARE(saidAgain.count(), 0);
        QCOMPARE(window.form().table().spinCount(), 3);
    }
    // Closing must not have left a settings file behind.
    QVERIFY(!QFile::exists(path_));
    if (!underAFile)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the definition.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
