// Spins from any window, with a fake desktop whose grabs the test reads: the capture's keys
// typed at the table (digits, Backspace, Enter, Escape, 4 seconds without a key), the numbers
// the table refuses, the keys given back after each capture, when the switch goes off and when
// the window goes, a shortcut another program holds, the switch on a Wayland desktop, and the
// stop alerts of a hands-free spin kept in the status line instead of a box.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include "fake_global_keys.h"
#include "form/unit1.h"
#include "guard.h"
#include "handsfree/any_window_settings.h"
#include "handsfree/any_window_spins.h"
#include "handsfree/global_keys.h"
#include "preferences/preferences_dialog.h"
#include "settings/settings_store.h"
#include "window_driver.h"

using veltrix::window::AnyWindowSettings;
using veltrix::window::AnyWindowSpins;
using veltrix::window::GlobalKeys;
using veltrix::window::SettingsStore;
using veltrix::window::test::Desktop;
using veltrix::window::test::FakeGlobalKeys;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

const QKeySequence CTRL_ALT_SPACE(QStringLiteral("Ctrl+Alt+Space"));

// The capture's keys, written as the player's: digits, "<" Backspace, "!" Enter, "x" Escape.
void pressAll(FakeGlobalKeys& keys, const QString& typed) {
    for (const QChar c : typed) {
        if (c.isDigit()) {
            keys.press(Qt::Key_0 + c.digitValue());
        } else if (c == u'<') {
            keys.press(Qt::Key_Backspace);
        } else if (c == u'!') {
            keys.press(Qt::Key_Return);
        } else if (c == u'x') {
            keys.press(Qt::Key_Escape);
        }
    }
}

// A window whose desktop is the fake, with the switch on.
struct HandsFreeWindow {
    HandsFreeWindow() : desktop(std::make_shared<Desktop>()) {
        auto fake = std::make_unique<FakeGlobalKeys>(desktop);
        keys = fake.get();
        window.form().setGlobalKeys(std::move(fake));
        window.form().anyWindow().setClock([this] { return now; });
    }
    bool switchOn() { return window.form().anyWindowSettings().setOn(true); }
    QString typedNumber() const { return window.control<QLabel>("TypedNumber")->text(); }

    WindowDriver window;
    std::shared_ptr<Desktop> desktop;
    FakeGlobalKeys* keys = nullptr;
    std::int64_t now = 1'000'000;
};

}  // namespace

class AnyWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void captureTypesAtTheTable_data();
    void captureTypesAtTheTable();
    void digitsShowBesideRndAndAreConfirmed();
    void fourSecondsWithoutAKeyEndTheCapture();
    void aHeldShortcutIsRefusedAndAnotherChosen();
    void keysGoBackWhenTheSwitchGoesOffAndAtExit();
    void switchDisabledWithoutAnX11Desktop_data();
    void switchDisabledWithoutAnX11Desktop();
    void stopAlertOfAHandsFreeSpinTakesNoFocus();
    void aRealityCheckWaitsForThePlayerToComeToTheWindow();
    void switchAndShortcutLastBetweenRuns();
};

void AnyWindowTest::captureTypesAtTheTable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<bool>("refused");

    QTest::newRow("1 7 Enter") << "17!" << QList<int>{17} << false;
    QTest::newRow("zero") << "0!" << QList<int>{0} << false;
    QTest::newRow("Backspace takes the last digit") << "13<2!" << QList<int>{12} << false;
    QTest::newRow("Escape cancels") << "17x" << QList<int>{} << false;
    QTest::newRow("keys after Escape are not taken") << "1x7!" << QList<int>{} << false;
    QTest::newRow("Enter alone enters nothing") << "!" << QList<int>{} << false;
    QTest::newRow("00 refused") << "00!" << QList<int>{} << true;
    QTest::newRow("37 refused") << "37!" << QList<int>{} << true;
    QTest::newRow("100 refused") << "100!" << QList<int>{} << true;
}

void AnyWindowTest::captureTypesAtTheTable() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, spins);
    QFETCH(bool, refused);

    HandsFreeWindow hands;
    QVERIFY(hands.switchOn());
    QCOMPARE(hands.desktop->shortcut, std::optional(CTRL_ALT_SPACE));
    hands.keys->pressShortcut();
    QVERIFY(hands.desktop->capturing);
    pressAll(*hands.keys, typed);

    QList<int> played;
    for (std::size_t i = 0; i < hands.window.form().table().spins().size(); ++i)
        played.append(hands.window.form().table().spins().number(i));
    QCOMPARE(played, spins);
    for (const auto& entry : hands.window.form().ledger().entries())
        QCOMPARE(entry.source, veltrix::SpinSource::ENTERED);
    // Enter and Escape give the keys back at once; the shortcut stays watched.
    QVERIFY(!hands.desktop->capturing);
    QVERIFY(!hands.window.form().anyWindow().capturing());
    QCOMPARE(hands.desktop->shortcut, std::optional(CTRL_ALT_SPACE));

    // Refused with the very words the table has for the same digits typed in the window.
    WindowDriver atTheTable;
    atTheTable.typeKeys(typed.left(typed.indexOf(u'!')));
    atTheTable.pressKey(Qt::Key_Return);
    const QString tableSays = atTheTable.control<QLabel>("TypedNumber")->text();
    QCOMPARE(hands.typedNumber(), refused ? tableSays : QString());
    if (refused) QVERIFY(!tableSays.isEmpty());
}

void AnyWindowTest::digitsShowBesideRndAndAreConfirmed() {
    HandsFreeWindow hands;
    QVERIFY(hands.switchOn());
    QSignalSpy confirmed(&hands.window.form(), &TForm1::captureDigits);
    hands.keys->pressShortcut();
    pressAll(*hands.keys, QStringLiteral("1"));
    QCOMPARE(hands.typedNumber(), QStringLiteral("1"));
    pressAll(*hands.keys, QStringLiteral("7"));
    QCOMPARE(hands.typedNumber(), QStringLiteral("17"));
    pressAll(*hands.keys, QStringLiteral("<"));
    QCOMPARE(hands.typedNumber(), QStringLiteral("1"));
    QCOMPARE(confirmed.size(), 3);
    QCOMPARE(confirmed.at(1).at(0).toString(), QStringLiteral("17"));
    QCOMPARE(confirmed.at(2).at(0).toString(), QStringLiteral("1"));
    // A new capture starts from nothing: digits left from the window's own typing go.
    pressAll(*hands.keys, QStringLiteral("x"));
    hands.window.typeKeys(QStringLiteral("3"));
    hands.keys->pressShortcut();
    QCOMPARE(hands.typedNumber(), QString());
}

void AnyWindowTest::fourSecondsWithoutAKeyEndTheCapture() {
    HandsFreeWindow hands;
    QVERIFY(hands.switchOn());
    AnyWindowSpins& spins = hands.window.form().anyWindow();
    hands.keys->pressShortcut();
    hands.now += 3999;
    spins.checkTimeout();
    QVERIFY(hands.desktop->capturing);
    pressAll(*hands.keys, QStringLiteral("1"));  // a key: 4 seconds from it
    hands.now += 3999;
    spins.checkTimeout();
    QVERIFY(hands.desktop->capturing);
    QCOMPARE(hands.typedNumber(), QStringLiteral("1"));
    hands.now += 1;
    spins.checkTimeout();
    QVERIFY(!hands.desktop->capturing);
    QCOMPARE(hands.typedNumber(), QString());
    QCOMPARE(hands.window.form().table().spins().size(), 0U);

    // A key that comes late, before the timer told, finds the capture gone and gives the keys
    // back.
    hands.keys->pressShortcut();
    pressAll(*hands.keys, QStringLiteral("2"));
    hands.now += 4000;
    pressAll(*hands.keys, QStringLiteral("!"));
    QVERIFY(!hands.desktop->capturing);
    QCOMPARE(hands.window.form().table().spins().size(), 0U);
    QCOMPARE(hands.typedNumber(), QString());

    // The timer itself, at its real 4 seconds.
    hands.window.form().anyWindow().setClock([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    });
    hands.keys->pressShortcut();
    QVERIFY(hands.desktop->capturing);
    QTRY_VERIFY_WITH_TIMEOUT(!hands.desktop->capturing, 6000);
}

void AnyWindowTest::aHeldShortcutIsRefusedAndAnotherChosen() {
    HandsFreeWindow hands;
    hands.desktop->heldElsewhere = {CTRL_ALT_SPACE};
    AnyWindowSettings& page = hands.window.form().anyWindowSettings();
    page.switchBox()->click();
    QVERIFY(!page.switchBox()->isChecked());
    QVERIFY(!hands.window.form().anyWindow().isOn());
    QVERIFY(!hands.desktop->shortcut);
    const auto* problem = hands.window.control<QLabel>("PreferencesAnyWindowProblem");
    QVERIFY2(problem->text().contains(QStringLiteral("Another program already uses")),
             qPrintable(problem->text()));
    QVERIFY(problem->text().contains(QStringLiteral("Choose another shortcut")));

    // A shortcut without Ctrl, Alt or Meta would take other windows' typing: refused, the old
    // one kept.
    page.setShortcut(QKeySequence(Qt::Key_F));
    QCOMPARE(page.shortcut(), CTRL_ALT_SPACE);
    QVERIFY(problem->text().contains(QStringLiteral("Ctrl, Alt or Meta")));

    const QKeySequence other(QStringLiteral("Ctrl+Alt+F9"));
    page.setShortcut(other);
    page.switchBox()->click();
    QVERIFY(page.switchBox()->isChecked());
    QCOMPARE(hands.desktop->shortcut, std::optional(other));
    QVERIFY(problem->isHidden());

    // Changed while on: the new one is watched in place of the old.
    const QKeySequence third(QStringLiteral("Meta+F8"));
    page.setShortcut(third);
    QCOMPARE(hands.desktop->shortcut, std::optional(third));
    // And one already held while on: refused, the switch goes off with the request.
    hands.desktop->heldElsewhere.append(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    page.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    QVERIFY(!page.switchBox()->isChecked());
    QVERIFY(!hands.desktop->shortcut);
    QVERIFY(problem->text().contains(QStringLiteral("Choose another shortcut")));
}

void AnyWindowTest::keysGoBackWhenTheSwitchGoesOffAndAtExit() {
    auto hands = std::make_unique<HandsFreeWindow>();
    const std::shared_ptr<Desktop> desktop = hands->desktop;
    AnyWindowSettings& page = hands->window.form().anyWindowSettings();
    page.switchBox()->click();
    QVERIFY(desktop->shortcut);
    hands->keys->pressShortcut();
    pressAll(*hands->keys, QStringLiteral("1"));
    QVERIFY(desktop->capturing);
    page.switchBox()->click();
    QVERIFY(!desktop->shortcut);
    QVERIFY(!desktop->capturing);
    QCOMPARE(hands->typedNumber(), QString());
    const int captures = desktop->captures;
    hands->keys->pressShortcut();  // no longer watched: nothing opens
    QCOMPARE(desktop->captures, captures);

    page.switchBox()->click();
    hands->keys->pressShortcut();
    QVERIFY(desktop->shortcut && desktop->capturing);
    hands.reset();  // the window goes mid-capture
    QVERIFY(!desktop->shortcut);
    QVERIFY(!desktop->capturing);

    // And when the application is about to quit, before any window is destroyed.
    HandsFreeWindow quitting;
    QVERIFY(quitting.switchOn());
    quitting.keys->pressShortcut();
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    QVERIFY(!quitting.desktop->shortcut);
    QVERIFY(!quitting.desktop->capturing);
}

void AnyWindowTest::switchDisabledWithoutAnX11Desktop_data() {
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Wayland session") << QByteArray("wayland") << QStringLiteral("Wayland desktop");
    // The tests run on Qt's offscreen platform, which has no X11 display.
    QTest::newRow("no X11 display")
        << QByteArray("x11") << QStringLiteral("not shown on an X11 display");
}

void AnyWindowTest::switchDisabledWithoutAnX11Desktop() {
    QFETCH(QByteArray, session);
    QFETCH(QString, reason);
    const QByteArray before = qgetenv("XDG_SESSION_TYPE");
    qputenv("XDG_SESSION_TYPE", session);
    WindowDriver window;  // the desktop's own keys, as the program makes them
    qputenv("XDG_SESSION_TYPE", before);
    const auto* box = window.control<QCheckBox>("PreferencesAnyWindow");
    QCOMPARE(box->accessibleName(), QStringLiteral("spins from any window"));
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QVERIFY2(box->toolTip().contains(reason), qPrintable(box->toolTip()));
    QCOMPARE(window.control<QLabel>("PreferencesAnyWindowProblem")->text(), box->toolTip());
    QVERIFY(!window.form().anyWindowSettings().setOn(true));
    QVERIFY(!window.form().anyWindow().isOn());
}

void AnyWindowTest::stopAlertOfAHandsFreeSpinTakesNoFocus() {
    HandsFreeWindow hands;
    WindowDriver& window = hands.window;
    ModalBoxCloser closer;
    window.clickKeys({36, 36, 15, 11});  // one black spin from both limits of red/black
    window.setValue("SpinEdit2", 1);
    window.setValue("SpinEdit3", 1);
    QVERIFY(hands.switchOn());
    hands.keys->pressShortcut();
    pressAll(*hands.keys, QStringLiteral("15!"));

    QCOMPARE(window.lines("Memo1").constLast(), QStringLiteral("15"));
    QTest::qWait(50);  // a box, were one to open, would be closed and recorded by now
    QCOMPARE(closer.texts(), QStringList{});
    QVERIFY(!window.form().handsFreeSpin());
    const auto* notice = window.control<QLabel>("HandsFreeNotice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QStringLiteral("STOP LOSE ROUGE/NOIR !!!!  ·  STOP WIN ROUGE/NOIR !!!!"));
    QCOMPARE(notice->toolTip(),
             QStringLiteral("STOP LOSE ROUGE/NOIR !!!!\nSTOP WIN ROUGE/NOIR !!!!"));

    // It stays until the player comes to the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window.form(), &activate);
    QVERIFY(notice->isHidden());

    // The same alert from a spin entered in the window is a box, as ever.
    window.clickKey(17);
    QCOMPARE(closer.texts(), (QStringList{QStringLiteral("STOP LOSE ROUGE/NOIR !!!!"),
                                          QStringLiteral("STOP WIN ROUGE/NOIR !!!!")}));
    QVERIFY(notice->isHidden());
}

void AnyWindowTest::aRealityCheckWaitsForThePlayerToComeToTheWindow() {
    QTemporaryDir folder;
    HandsFreeWindow hands;
    WindowDriver& window = hands.window;
    std::int64_t clock = 1'797'711'240;
    window.form().setClock([&clock] { return clock; });
    window.form().setGuardRecord(QFile::encodeName(folder.filePath("guard.conf")).toStdString());
    auto* interval = window.form().preferences().findChild<QComboBox*>("PreferencesRealityCheck");
    interval->setCurrentIndex(interval->findData(10));
    QStringList boxes;
    QTimer answer;  // records every box, and answers the reality check with "Go on"
    connect(&answer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        boxes.append(box->objectName());
        if (auto* goOn = box->findChild<QPushButton*>("RealityCheckGoOn")) {
            goOn->click();
        } else {
            box->buttons().front()->click();
        }
    });
    answer.start(5);
    QVERIFY(hands.switchOn());
    hands.keys->pressShortcut();
    pressAll(*hands.keys, QStringLiteral("17!"));
    clock += 600;  // the check is due with the next spin, typed at the casino's window
    hands.keys->pressShortcut();
    pressAll(*hands.keys, QStringLiteral("5!"));
    QTest::qWait(50);
    QCOMPARE(boxes, QStringList{});
    const auto* notice = window.control<QLabel>("HandsFreeNotice");
    QVERIFY2(notice->text().contains(QStringLiteral("A reality check: 0:10 played")),
             qPrintable(notice->text()));
    // The player comes to VELTRIX's window: the box is asked there.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window.form(), &activate);
    QTRY_COMPARE(boxes, QStringList{QStringLiteral("RealityCheck")});
    QVERIFY(notice->isHidden());
    QCOMPARE(window.form().guard()->goOnsToday(), 1);
}

void AnyWindowTest::switchAndShortcutLastBetweenRuns() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("veltrix.conf"));
    const QKeySequence chosen(QStringLiteral("Ctrl+Shift+F12"));
    {
        auto desktop = std::make_shared<Desktop>();
        AnyWindowSpins spins(std::make_unique<FakeGlobalKeys>(desktop));
        AnyWindowSettings page(spins);
        page.setShortcut(chosen);
        QVERIFY(page.setOn(true));
        SettingsStore settings(path);
        page.saveSettings(settings);
        QVERIFY(settings.save());
    }
    auto desktop = std::make_shared<Desktop>();
    AnyWindowSpins spins(std::make_unique<FakeGlobalKeys>(desktop));
    AnyWindowSettings page(spins);
    QCOMPARE(page.shortcut(), AnyWindowSpins::defaultShortcut());
    const SettingsStore settings(path);
    page.restoreSettings(settings);
    QCOMPARE(page.shortcut(), chosen);
    QCOMPARE(page.shortcutField()->keySequence(), chosen);
    QVERIFY(page.switchBox()->isChecked());
    QCOMPARE(desktop->shortcut, std::optional(chosen));
}

QTEST_MAIN(AnyWindowTest)
#include "any_window_test.moc"
