// The window spoken and sounded, with a fake voice and a counting bell: a spin says its
// sentence, a second spin interrupts the first, an alert waits for the spin's sentence, an RND
// run says at most its last spin, a voice that cannot speak leaves the switch off with the
// reason, the menu entry and the page's check box are one switch, the page's choices last, and
// the bell rings once per stop alert while "sound at the limits" is on, never when off.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "fake_global_keys.h"
#include "fake_voice.h"
#include "form/unit1.h"
#include "guard.h"
#include "handsfree/any_window_settings.h"
#include "handsfree/sound_cue.h"
#include "handsfree/speaker.h"
#include "preferences/handsfree_preferences.h"
#include "preferences/preferences_dialog.h"
#include "settings/settings_store.h"
#include "window_driver.h"

using veltrix::window::HandsFreePreferences;
using veltrix::window::SettingsStore;
using veltrix::window::test::FakeVoice;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

const QString STOP_LOSS_RN = QStringLiteral("say: Stop loss on red and black.");
const QString STOP_WIN_RN = QStringLiteral("say: Stop win on red and black.");

// A window whose speaker speaks through a fake voice and whose bell counts its rings.
struct SpokenWindow {
    explicit SpokenWindow(QString problem = {}) : SpokenWindow(nullptr, std::move(problem)) {}
    SpokenWindow(SettingsStore* store, QString problem)
        : log(std::make_shared<FakeVoice::Log>()),
          window(store != nullptr ? std::make_unique<WindowDriver>(*store)
                                  : std::make_unique<WindowDriver>()) {
        form().speaker().setVoiceMaker(FakeVoice::maker(log, std::move(problem)));
        form().soundCue().setBell([this] { ++rings; });
    }
    TForm1& form() { return window->form(); }
    HandsFreePreferences& page() { return form().preferences().handsFreePage(); }
    // The check box clicked as a player clicks it, on the page shown.
    void clickSpeak() {
        form().preferences().showPage(QStringLiteral("PreferencesHandsFree"));
        form().preferences().show();
        QCheckBox* box = page().speakBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        form().preferences().hide();
    }
    void settle() { QTest::qWait(20); }  // the voice's reports, from the event loop

    std::shared_ptr<FakeVoice::Log> log;
    std::unique_ptr<WindowDriver> window;
    int rings = 0;
};

// After 36, 36, 15, 11 red/black has banked 1 unit with a bet of 1 pending; the next 15 loses
// it: a loss of 1 with a gain of 1, each a limit of 1.
void reachBothRedBlackLimits(WindowDriver& window) {
    window.clickKeys({36, 36, 15, 11});
    window.setValue("SpinEdit2", 1);
    window.setValue("SpinEdit3", 1);
}

}  // namespace

class SpeechWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void offAtTheStartAndSilent();
    void aSpinSaysItsSentence();
    void aSecondSpinInterruptsTheFirst();
    void anAlertWaitsForTheSpinsSentence();
    void aLimitsStopIsSaidInPlaceOfTheAdvice();
    void aCapturesDigitsAreSaidWhenSpeechIsOn();
    void rndSaysOnlyItsLastSpin();
    void noEngineLeavesTheSwitchOffWithTheReason();
    void aVoiceThatFailsSwitchesSpeechOff();
    void theMenuEntryIsTheSameSwitch();
    void thePagesChoicesLast();
    void theSoundRingsOncePerStopAlertWhileOn_data();
    void theSoundRingsOncePerStopAlertWhileOn();
    void theDesktopVoiceSpeaksOrSaysWhyNot();
};

void SpeechWindowTest::offAtTheStartAndSilent() {
    SpokenWindow spoken;
    QCOMPARE(spoken.page().speakBox()->accessibleName(), QStringLiteral("speak the advice"));
    QVERIFY(!spoken.page().speaks());
    QVERIFY(!spoken.window->control<QAction>("MenuItemSpeak")->isChecked());
    spoken.window->clickKey(17);
    spoken.settle();
    QCOMPARE(spoken.log->made, 0);  // no voice is even made while speech is off
    QVERIFY(spoken.log->calls.isEmpty());
}

void SpeechWindowTest::aSpinSaysItsSentence() {
    SpokenWindow spoken;
    spoken.clickSpeak();
    QVERIFY(spoken.page().speaks());
    QVERIFY(spoken.form().speaker().isOn());
    spoken.window->clickKey(17);
    spoken.settle();
    // The first spin advises nothing yet; the colour of the last one is followed.
    QCOMPARE(spoken.log->calls, QStringList{QStringLiteral("say: seventeen, black. No bet.")});
    spoken.log->current->finish();
    spoken.window->clickKey(0);
    spoken.settle();
    QCOMPARE(spoken.log->calls.constLast(), QStringLiteral("say: zero. No bet."));
}

void SpeechWindowTest::aSecondSpinInterruptsTheFirst() {
    SpokenWindow spoken;
    spoken.clickSpeak();
    spoken.window->clickKey(17);
    spoken.settle();  // speaking, never finished
    spoken.window->clickKey(2);
    spoken.settle();
    const QStringList calls = spoken.log->calls;
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[1], QStringLiteral("stop"));
    QVERIFY2(calls[2].startsWith(QStringLiteral("say: two, black.")), qPrintable(calls[2]));
    // The advice the boxes show: one unit on red.
    QCOMPARE(calls[2], QStringLiteral("say: two, black. Next: red, one."));
    QCOMPARE(spoken.window->stakeText(veltrix::XR), QStringLiteral("1"));
}

void SpeechWindowTest::anAlertWaitsForTheSpinsSentence() {
    SpokenWindow spoken;
    reachBothRedBlackLimits(*spoken.window);
    spoken.clickSpeak();
    ModalBoxCloser closer;
    spoken.window->clickKey(15);
    spoken.settle();
    // The spin's sentence, then nothing until it has been said.
    QCOMPARE(spoken.log->calls.size(), 1);
    QVERIFY(spoken.log->calls[0].startsWith(QStringLiteral("say: fifteen, black.")));
    spoken.log->current->finish();
    spoken.settle();
    QCOMPARE(spoken.log->calls.constLast(), STOP_LOSS_RN);
    spoken.log->current->finish();
    spoken.settle();
    QCOMPARE(spoken.log->calls.constLast(), STOP_WIN_RN);
    QCOMPARE(closer.texts().size(), 2);  // the boxes shown as before
}

// A limit that holds the advice back: the spin is said again with "No bet.", and the limit's
// message after it, with the sound once.
void SpeechWindowTest::aLimitsStopIsSaidInPlaceOfTheAdvice() {
    QTemporaryDir folder;
    SpokenWindow spoken;
    spoken.form().setGuardRecord(QFile::encodeName(folder.filePath("guard.conf")).toStdString());
    spoken.form().guard()->setLimit(veltrix::guard::Limit::DAILY_LOSS, 5);
    spoken.clickSpeak();
    ModalBoxCloser closer;
    for (int i = 0; i < 30 && closer.texts().isEmpty(); ++i) {
        veltrix::window::test::loseRedBlack(*spoken.window);
        spoken.settle();
        if (spoken.log->current) spoken.log->current->finish();
        spoken.settle();
    }
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY(spoken.rings >= 1);
    // The last sentences: the spin without its advice, then the limit.
    const QStringList& calls = spoken.log->calls;
    QVERIFY2(calls.size() >= 2, qPrintable(calls.join('|')));
    QVERIFY2(calls[calls.size() - 2].endsWith(QStringLiteral("No bet.")),
             qPrintable(calls.join('|')));
    QVERIFY2(calls.constLast().contains(
                 QStringLiteral("daily loss limit of five reached: no advice until midnight")),
             qPrintable(calls.join('|')));
}

// The digits of a capture typed in another window are confirmed by the number said, when speech
// is on, and by a short sound when it is off.
void SpeechWindowTest::aCapturesDigitsAreSaidWhenSpeechIsOn() {
    SpokenWindow spoken;
    auto desktop = std::make_shared<veltrix::window::test::Desktop>();
    auto fake = std::make_unique<veltrix::window::test::FakeGlobalKeys>(desktop);
    veltrix::window::test::FakeGlobalKeys* keys = fake.get();
    spoken.form().setGlobalKeys(std::move(fake));
    QVERIFY(spoken.form().anyWindowSettings().setOn(true));

    keys->pressShortcut();
    keys->press(Qt::Key_1);
    QCOMPARE(spoken.rings, 1);  // speech off: the sound
    keys->press(Qt::Key_Escape);

    spoken.clickSpeak();
    keys->pressShortcut();
    keys->press(Qt::Key_1);
    keys->press(Qt::Key_7);
    spoken.settle();
    QCOMPARE(spoken.rings, 1);
    QVERIFY2(spoken.log->calls.contains(QStringLiteral("say: seventeen")),
             qPrintable(spoken.log->calls.join('|')));
    keys->press(Qt::Key_Return);
    spoken.settle();
    QVERIFY2(spoken.log->calls.constLast().startsWith(QStringLiteral("say: seventeen, black.")),
             qPrintable(spoken.log->calls.join('|')));
}

void SpeechWindowTest::rndSaysOnlyItsLastSpin() {
    SpokenWindow spoken;
    spoken.form().setDrawSeed(77);
    spoken.window->setChances(true, true, true);
    spoken.window->setValue("SpinEdit1", 40);
    spoken.window->setValue("SpinEdit2", 2);
    spoken.window->setValue("SpinEdit3", 1);
    spoken.clickSpeak();
    ModalBoxCloser closer;
    spoken.window->clickButton("Button2");
    spoken.settle();
    QCOMPARE(spoken.form().table().spinCount(), 40);
    QVERIFY(!closer.texts().isEmpty());  // alerts along the run, each rung
    QCOMPARE(spoken.rings, closer.texts().size());
    // One sentence said, the last spin's; its own alerts, if any, wait behind it.
    const QStringList calls = spoken.log->calls;
    QCOMPARE(calls.size(), 1);
    const std::int32_t last = spoken.form().table().spins().number(39);
    const QString words = QString::fromStdString(veltrix::window::spinWords(last));
    QVERIFY2(calls[0].startsWith(QStringLiteral("say: ") + words + QStringLiteral(".")),
             qPrintable(calls[0]));
}

void SpeechWindowTest::noEngineLeavesTheSwitchOffWithTheReason() {
    const QString reason = QStringLiteral("No speech engine is installed: install ...");
    SpokenWindow spoken(reason);
    spoken.clickSpeak();
    QCheckBox* box = spoken.page().speakBox();
    QVERIFY(!box->isChecked());
    QVERIFY(!spoken.form().speaker().isOn());
    QCOMPARE(box->toolTip(), reason);
    QCOMPARE(box->accessibleDescription(), reason);
    auto* line = spoken.page().findChild<QLabel*>(QStringLiteral("PreferencesSpeechProblem"));
    QCOMPARE(line->text(), reason);
    QVERIFY(!line->isHidden());
    auto* menuEntry = spoken.window->control<QAction>("MenuItemSpeak");
    QVERIFY(!menuEntry->isChecked());
    QCOMPARE(menuEntry->toolTip(), reason);
    spoken.window->clickKey(17);
    spoken.settle();
    QVERIFY(spoken.log->calls.isEmpty());
}

void SpeechWindowTest::aVoiceThatFailsSwitchesSpeechOff() {
    SpokenWindow spoken;
    spoken.clickSpeak();
    spoken.window->clickKey(17);
    spoken.settle();
    spoken.log->current->fail(QStringLiteral("the audio device is gone"));
    spoken.settle();
    QVERIFY(!spoken.page().speaks());
    QCOMPARE(spoken.page().speakBox()->toolTip(), QStringLiteral("the audio device is gone"));
    QVERIFY(!spoken.window->control<QAction>("MenuItemSpeak")->isChecked());
    const qsizetype said = spoken.log->calls.size();
    spoken.window->clickKey(5);
    spoken.settle();
    QCOMPARE(spoken.log->calls.size(), said);
    // Switched on again, a new voice speaks and the reason goes.
    spoken.clickSpeak();
    QVERIFY(spoken.page().speaks());
    QCOMPARE(spoken.page().speakBox()->toolTip(), HandsFreePreferences::speechNote());
    QVERIFY(spoken.page().speakBox()->accessibleDescription().isEmpty());
    QCOMPARE(spoken.log->made, 2);
}

void SpeechWindowTest::theMenuEntryIsTheSameSwitch() {
    SpokenWindow spoken;
    auto* menuEntry = spoken.window->control<QAction>("MenuItemSpeak");
    QVERIFY(menuEntry->isCheckable());
    menuEntry->trigger();
    QVERIFY(menuEntry->isChecked());
    QVERIFY(spoken.page().speaks());
    QVERIFY(spoken.form().speaker().isOn());
    spoken.clickSpeak();  // off from the page
    QVERIFY(!menuEntry->isChecked());
    QVERIFY(!spoken.form().speaker().isOn());
}

void SpeechWindowTest::thePagesChoicesLast() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("veltrix.conf"));
    {
        SettingsStore store(file);
        SpokenWindow spoken(&store, {});
        HandsFreePreferences& page = spoken.page();
        QVERIFY(page.soundsAtLimits());  // on by default
        auto* what = page.findChild<QComboBox*>(QStringLiteral("PreferencesWhatToSay"));
        auto* rate = page.findChild<QSlider*>(QStringLiteral("PreferencesSpeechRate"));
        auto* sound = page.findChild<QCheckBox*>(QStringLiteral("PreferencesLimitSound"));
        QCOMPARE(what->accessibleName(), QStringLiteral("what to say"));
        QCOMPARE(rate->accessibleName(), QStringLiteral("the rate"));
        QCOMPARE(sound->accessibleName(), QStringLiteral("sound at the limits"));
        spoken.clickSpeak();
        what->setCurrentIndex(1);
        rate->setValue(5);
        QCOMPARE(spoken.log->current->rate(), 0.5);
        sound->click();
        QVERIFY(spoken.form().close());  // no spins: nothing to ask
    }
    SettingsStore store(file);
    SpokenWindow next(&store, {});
    // Speech was switched on by the restore, before the test's fake: the desktop's voice, or
    // off with its reason. Switched anew, the fake speaks with the kept choices.
    next.form().setSpeech(false);
    next.form().setSpeech(true);
    QVERIFY(next.form().speaker().isOn());
    QCOMPARE(next.page().whatToSay(), veltrix::window::WhatToSay::ADVICE_ALONE);
    QCOMPARE(next.page().rate(), 0.5);
    QCOMPARE(next.log->current->rate(), 0.5);
    QVERIFY(!next.page().soundsAtLimits());
    reachBothRedBlackLimits(*next.window);
    ModalBoxCloser closer;
    next.window->clickKey(15);
    QCOMPARE(closer.texts().size(), 2);
    QCOMPARE(next.rings, 0);  // switched off, and kept so
    // The advice alone at every spin: no number, no colour.
    QCOMPARE(next.log->calls.size(), 9);  // five spins, each stopping the one before
    for (const QString& call : next.log->calls) {
        QVERIFY2(call == QLatin1String("stop") || call == QLatin1String("say: No bet.") ||
                     call.startsWith(QLatin1String("say: Next: ")),
                 qPrintable(call));
    }
}

void SpeechWindowTest::theSoundRingsOncePerStopAlertWhileOn_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("rings");
    QTest::newRow("on: once per alert") << true << 2;
    QTest::newRow("off: never") << false << 0;
}

void SpeechWindowTest::theSoundRingsOncePerStopAlertWhileOn() {
    QFETCH(bool, soundOn);
    QFETCH(int, rings);
    SpokenWindow spoken;
    auto* sound = spoken.page().findChild<QCheckBox*>(QStringLiteral("PreferencesLimitSound"));
    if (sound->isChecked() != soundOn) sound->click();
    reachBothRedBlackLimits(*spoken.window);
    QCOMPARE(spoken.rings, 0);  // spins without an alert are quiet
    ModalBoxCloser closer;
    spoken.window->clickKey(15);
    QCOMPARE(closer.texts().size(), 2);
    QCOMPARE(spoken.rings, rings);
    // A limit the window is told of (a guard's, a reality check) rings the same way.
    spoken.form().announceLimit("Reality check: one hour played.");
    QCOMPARE(spoken.rings, rings + (soundOn ? 1 : 0));
}

// The real engine, where this machine has one: a sentence goes to Speaking, and a stop (a new
// spin's) brings it back to Ready. Without an engine, or with one that cannot speak, the voice
// says why, as the switch will. A speech-dispatcher whose sound server is missing speaks on
// unheard and never takes the stop: skipped, since only the machine is at fault.
// The desktop's own voice, when asked for (VELTRIX_TEST_DESKTOP_VOICE=1): what it does depends
// on the machine's speech and sound servers, which a test run cannot rely on, and a speech
// server without its sound server can keep a caller waiting.
void SpeechWindowTest::theDesktopVoiceSpeaksOrSaysWhyNot() {
    if (qEnvironmentVariableIntValue("VELTRIX_TEST_DESKTOP_VOICE") != 1)
        QSKIP("the desktop's voice is tried only with VELTRIX_TEST_DESKTOP_VOICE=1");
    using State = veltrix::window::Voice::State;
    std::unique_ptr<veltrix::window::Voice> voice = veltrix::window::desktopVoice();
    QList<State> states;
    connect(voice.get(), &veltrix::window::Voice::stateChanged, this,
            [&states](State state) { states << state; });
    if (voice->state() != State::FAILED)
        voice->say(QStringLiteral("zero. No bet. Next: red, one billion seventy-three million."));
    const bool answered = QTest::qWaitFor(
        [&] { return voice->state() == State::FAILED || states.contains(State::SPEAKING); }, 10000);
    if (!answered) QSKIP("the engine never answered: a speech server without its sound server");
    if (voice->state() == State::FAILED) {
        QVERIFY(!voice->problem().isEmpty());
        QSKIP(qPrintable(QStringLiteral("no voice here: ") + voice->problem()));
    }
    voice->stop();
    const bool stopped =
        QTest::qWaitFor([&voice] { return voice->state() != State::SPEAKING; }, 10000);
    if (!stopped) QSKIP("the engine speaks on and takes no stop");
    QCOMPARE(voice->state(), State::READY);
}

QTEST_MAIN(SpeechWindowTest)
#include "speech_window_test.moc"
