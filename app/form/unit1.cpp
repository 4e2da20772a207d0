// The window: its pages, the spin cycle's display, the stake boxes, the alerts, and the keys
// that work from anywhere: Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp change tab, the
// focus going onto the page shown; in a number box Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y stay the
// session's undo and redo, and Return takes the box's value, enters a spin typed at the table,
// and from the RND count hands the focus back to the table. Digits typed elsewhere are a spin,
// and so are those of a capture opened from another window (handsfree/), typed at the table.
#include "form/unit1.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <ctime>
#include <exception>
#include <iterator>
#include <tuple>
#include <utility>

#include "archive.h"
#include "carnet/carnet_model.h"
#include "carnet/carnet_page.h"
#include "chart/chart_page.h"
#include "controls/fitted_text.h"
#include "controls/message_text.h"
#include "controls/qt_strings.h"
#include "controls/status_line.h"
#include "engine.h"
#include "form/window_place.h"
#include "guard.h"
#include "handsfree/any_window_settings.h"
#include "handsfree/any_window_spins.h"
#include "handsfree/global_keys.h"
#include "handsfree/sound_cue.h"
#include "handsfree/speaker.h"
#include "history/history_page.h"
#include "journal/window_journal.h"
#include "look/focus_ring.h"
#include "look/fonts.h"
#include "look/menu_icons.h"
#include "options/options_page.h"
#include "preferences/handsfree_preferences.h"
#include "preferences/preferences_dialog.h"
#include "preferences/wheel_label.h"
#include "reality_check.h"
#include "risk/risk_page.h"
#include "session_keeper.h"
#include "settings/settings_store.h"
#include "spin_cycle.h"
#include "stats/stats_page.h"
#include "table/table_page.h"

using namespace veltrix::window;

static_assert(TForm1::KEY_COUNT == TablePage::KEY_COUNT);

namespace {

// Typing goes to a field the player can write in; anywhere else it enters a spin.
bool takesTyping(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

QAbstractSpinBox* numberBoxOf(QWidget* focus) {
    if (focus == nullptr) return nullptr;
    if (auto* box = qobject_cast<QAbstractSpinBox*>(focus)) return box;
    return qobject_cast<QAbstractSpinBox*>(focus->parentWidget());
}

}  // namespace

// What the core's spin cycle shows, and where: the window's side of runSpin. The Table has
// recorded the spin before the carnet row reaches the view, so the pages read it from there.
class TForm1::SpinDisplay final : public veltrix::SpinView {
  public:
    explicit SpinDisplay(TForm1& form) : form_(form) {}

    void spinEntered(std::int32_t n) override { number_ = n; }
    void carnetRowAdded(const veltrix::CarnetRow& row) override { form_.SETTABEL(row); }
    // Said as the boxes light, before any alert's box can hold the spin up.
    void stakesShown(const veltrix::StakeBoxes& boxes) override {
        form_.SETMISES(boxes);
        form_.saySpin(number_, boxes);
    }
    void stopAlert(const veltrix::StopAlert& alert) override {
        // During a hands-free spin the notice that stands for the box sounds itself.
        if (!form_.handsFreeSpin_) form_.soundCue_->ring(Cue::LIMIT);
        form_.sayAfter(stopAlertSentence(alert));
        if (alert.kind == veltrix::StopAlert::Kind::STOP_LOSE) {
            form_.STOPLOSE(alert.message);
        } else {
            form_.STOPWIN(alert.message);
        }
    }

  private:
    TForm1& form_;
    std::int32_t number_ = 0;
};

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      table_(std::make_unique<veltrix::Table>()),
      clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {
    keeper_ = std::make_unique<veltrix::archive::SessionKeeper>([this] { return clock_(); });
    archiveBeat_ = new QTimer(this);
    archiveBeat_->setSingleShot(true);
    archiveBeat_->setInterval(WindowJournal::SYNC_INTERVAL_MS);
    connect(archiveBeat_, &QTimer::timeout, this, [this] { writeArchive(); });
    setWindowTitle(QStringLiteral("VELTRIX"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(applicationIcon());
    setFont(windowFont());
    speaker_ = new Speaker(this);
    soundCue_ = std::make_unique<SoundCue>();

    createMenu();
    createPages();
    connectGuard();
    move(529, 150);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height());
    FormCreate();
}

TForm1::TForm1(SettingsStore& settings, QWidget* parent) : TForm1(parent) {
    settings_ = &settings;
    restoreSettings();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // The desktop's keys go back before anything they would type into is gone.
    anyWindow_->switchOff();
    // Focus moves while the window's widgets are torn down; the ring reads members of this
    // window, which are gone by then.
    disconnect(focusFollower_);
    // The pages read the session to their last event, so they go while it is still there.
    delete takeCentralWidget();
}

void TForm1::createPages() {
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(tabs);
    const QSize designed(CLIENT_WIDTH, CLIENT_HEIGHT);
    tablePage = new TablePage(tabs, designed, *table_);
    carnetPage = new CarnetPage(*table_, tabs);
    optionsPage = new OptionsPage(tabs, designed, *table_);
    chartPage = new ChartPage(*table_, tabs);
    riskPage = new RiskPage(tabs, designed, *table_);
    statsPage = new StatsPage(tabs, designed, *table_);
    historyPage = new HistoryPage(tabs);
    pages_ = {tablePage, carnetPage, optionsPage, chartPage, riskPage, statsPage, historyPage};
    // Alt+T, Alt+C, Alt+I, Alt+H, Alt+R, Alt+S, Alt+Y: letters the menus (Alt+O, Alt+P) leave
    // free.
    const char* const titles[] = {"&Table", "&CARNET", "opt&ions", "C&HART",
                                  "&RISK",  "&STATS",  "HISTOR&Y"};
    static_assert(std::size(titles) == std::tuple_size_v<decltype(pages_)>);
    for (std::size_t i = 0; i < pages_.size(); ++i)
        tabs->addTab(pages_[i], QString::fromLatin1(titles[i]));
    tabs->setCurrentWidget(tablePage);
    connectPages();
}

void TForm1::FormCreate() {
    // The wheel tables are filled by the engine's own start-up; the carnet page writes its
    // headings and the table page idles its stake boxes as they are made.
    martingalaAction->setChecked(true);
    table_->selectProgression(veltrix::Progression::MARTINGALA);  // the track bar stays at 1
    setUpKeyboard();
    updateCommands();
    // Typing a number works from the start: the felt holds the focus, not a field.
    tablePage->felt()->setFocus();
    qApp->installEventFilter(this);
}

// What the pages ask of the session: each setting is handed to it as it changes.
void TForm1::connectPages() {
    connect(tablePage, &TablePage::spinChosen, this, &TForm1::enterSpin);
    connect(tablePage, &TablePage::rndClicked, this, &TForm1::Button2Click);
    connect(tablePage, &TablePage::ridChosen, this, [this](int rid) {
        // The progression menu moves the track bar to the rid it has already set.
        if (rid != table_->settings().rid) guarded([&] { table_->setRid(rid); });
    });
    connect(optionsPage, &OptionsPage::chancesChosen, this, [this](const auto& chances) {
        guarded([&] { table_->setChances(chances); });
        chartPage->setPairs(chances);
        tablePage->showAdvisedBets();  // the net result of the pairs switched on
    });
    connect(optionsPage, &OptionsPage::stopLossChosen, this,
            [this](int limit) { guarded([&] { table_->setStopLoss(limit); }); });
    connect(optionsPage, &OptionsPage::stopWinChosen, this,
            [this](int limit) { guarded([&] { table_->setStopWin(limit); }); });
    connect(optionsPage, &OptionsPage::tableMaxChosen, this,
            [this](int tableMax) { guarded([&] { table_->setTableMax(tableMax); }); });
    connect(optionsPage, &OptionsPage::alertOnceChosen, this,
            [this](bool on) { guarded([&] { table_->setAlertOnce(on); }); });
    connect(riskPage, &RiskPage::problem, this, &TForm1::showMessage);
    connect(statsPage, &StatsPage::problem, this, &TForm1::showMessage);
    connect(historyPage, &HistoryPage::problem, this, &TForm1::showMessage);
    preferences_ = new PreferencesDialog(this);
    connect(preferences_, &PreferencesDialog::problem, this, &TForm1::showMessage);
    connect(preferences_, &PreferencesDialog::keepNoArchiveChanged, this,
            &TForm1::setKeepNoArchive);
    connect(preferences_, &PreferencesDialog::moneyChanged, this, &TForm1::setMoney);
    wheelLabel_ = new WheelLabel(this);
    connectArchive();
    connectHandsFree();
    connectAnyWindow();
}

// A capture's keys are typed at the table as if pressed there, so its digits show beside RND
// and Enter enters the spin as a typed one, refused with the table's words when it is not on
// the wheel. Nothing here activates the window.
void TForm1::connectAnyWindow() {
    anyWindow_ = new AnyWindowSpins(desktopGlobalKeys(), this);
    connect(anyWindow_, &AnyWindowSpins::captureStarted, tablePage, &TablePage::clearTyped);
    connect(anyWindow_, &AnyWindowSpins::captureCancelled, tablePage, &TablePage::clearTyped);
    connect(anyWindow_, &AnyWindowSpins::keyTyped, this, &TForm1::typeCaptured);
    anyWindowSettings_ = new AnyWindowSettings(*anyWindow_, preferences_);
    preferences_->handsFreePage().addSection(anyWindowSettings_);
}

void TForm1::setGlobalKeys(std::unique_ptr<GlobalKeys> keys) {
    anyWindow_->setKeys(std::move(keys));
}

void TForm1::typeCaptured(int key) {
    if (key == Qt::Key_Return) {
        const QScopedValueRollback handsFree(handsFreeSpin_, true);
        tablePage->typeKey(key);
        return;
    }
    tablePage->typeKey(key);
    // Confirmed by the number said, when speech is on, or by a short sound.
    const QString digits = tablePage->typedDigits();
    if (speaker_->isOn() && !digits.isEmpty()) {
        speaker_->say(numberWords(digits.toLongLong()), Priority::INTERRUPT);
    } else {
        soundCue_->ring(Cue::CONFIRM);
    }
    emit captureDigits(digits);
}

const CarnetModel& TForm1::carnet() const {
    return carnetPage->carnet();
}

CarnetColumns& TForm1::carnetColumns() {
    return carnetPage->columns();
}

void TForm1::setDrawSeed(std::uint64_t seed) {
    table_->seedDraw(seed);
    tablePage->showDrawSeed();
    riskPage->setSeed(seed);
    statsPage->setSeed(seed);
}

bool TForm1::riskRunning() const {
    return riskPage->running();
}

bool TForm1::statsRunning() const {
    return statsPage->familyRunning();
}

const veltrix::analysis::StudyResult* TForm1::riskResult() const {
    return riskPage->result();
}

void TForm1::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showMessage(problemText(error));
    }
}

// ---- The spin cycle --------------------------------------------------------------------------

bool TForm1::SETTEXT(std::int32_t n) {
    return playSpin(n, veltrix::SpinSource::ENTERED);
}

bool TForm1::playSpin(std::int32_t n, veltrix::SpinSource source) {
    const std::int64_t time = source == veltrix::SpinSource::ENTERED ? clock_() : 0;
    if (journal_ && source == veltrix::SpinSource::ENTERED) journal_->entering(time);
    SpinDisplay display(*this);
    const std::size_t before = table_->spins().size();
    const veltrix::SpinOutcome outcome = table_->spin(n, display);
    if (table_->spins().size() > before) {
        ledger_.played(*table_, source, time);
        guardSpin(source);
        archiveSoon();
    }
    updateCommands();
    if (outcome == veltrix::SpinOutcome::ACCEPTED) {
        checkReality();
        return true;
    }
    showMessage(tr("The carnet is full: it holds %1 spins.\n"
                   "\"RESET\" in the OPTIONS menu starts a new carnet.")
                    .arg(veltrix::Engine::CARNET_CAPACITY));
    return false;
}

void TForm1::enterSpin(std::int32_t n) {
    guarded([&] { SETTEXT(n); });
}

void TForm1::Button2Click() {
    // One draw per session: each click goes on where the last one stopped. A run says nothing
    // until it ends, then its last spin: a sentence per drawn spin would only be cut off by the
    // next.
    drawing_ = true;
    lastDrawnWords_.clear();
    guarded([this] {
        const int count = tablePage->rndCount();
        stoppedHere_ = false;
        for (int i = 0; i < count; ++i) {
            // A full carnet ends the run, and so does "Stop here" at a reality check.
            if (!playSpin(table_->drawSpin(), veltrix::SpinSource::DRAWN) || stoppedHere_) break;
        }
    });
    drawing_ = false;
    for (std::size_t i = 0; i < lastDrawnWords_.size(); ++i)
        speaker_->say(lastDrawnWords_[i], i == 0 ? Priority::INTERRUPT : Priority::AFTER);
    lastDrawnWords_.clear();
}

void TForm1::SETTABEL(const veltrix::CarnetRow& row) {
    for (SessionPage* page : pages_) page->spinAdded(row);
}

void TForm1::SETHEAD() {
    carnetPage->showHeadings();
}

void TForm1::showSession(bool sameSession) {
    speaker_->silence();  // what was said was the advice of what is no longer shown
    for (SessionPage* page : pages_) page->sessionShown(sameSession);
    const auto& spins = table_->spins();
    if (carnetPage->carnet().rowsWritten() == 0) {
        CLTEXTSE();
    } else {
        SETMISES(veltrix::stakeAdvice(spins.back().row, table_->settings().chances));
    }
    guardSession();
    updateCommands();
}

// The pages read the old session until they are pointed at the new one, which then takes its
// place with its own settings.
void TForm1::replaceSession(std::unique_ptr<veltrix::Table> next, veltrix::PlayLedger ledger,
                            std::int64_t archivedId) {
    // The session that goes ends in the archive first; the one that comes may go on there.
    endArchivedSession(archivedId);
    if (guard_) guard_->sessionEnded();
    const std::unique_ptr<veltrix::Table> previous = std::exchange(table_, std::move(next));
    ledger_ = std::move(ledger);
    for (SessionPage* page : pages_) page->setTable(table_.get());
    showSettings();
    showSession(false);
}

void TForm1::showSettings() {
    for (SessionPage* page : pages_) page->settingsShown(table_->settings());
    const bool imbattibile = table_->progression() == veltrix::Progression::IMBATTIBILE;
    imbattibileAction->setChecked(imbattibile);
    martingalaAction->setChecked(!imbattibile);
}

void TForm1::updateCommands() {
    undoAction->setEnabled(table_->canUndo());
    redoAction->setEnabled(table_->canRedo());
}

// ---- Stake boxes -----------------------------------------------------------------------------

void TForm1::CLTEXTSE() {
    tablePage->showIdleStakes();
}

void TForm1::MISECHS(std::int32_t selector) {
    tablePage->showAdvisedStake(selector, GETPUNTA());
}

QString TForm1::GETSPUNTA() const {
    return numberText(GETPUNTA());
}

void TForm1::SETMISES(const veltrix::StakeBoxes& boxes) {
    CLTEXTSE();
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const veltrix::StakeBox& box = boxes.at(selector);
        if (!box.advised) continue;
        SETPUNTA(box.stake);
        MISECHS(selector);
    }
}

// ---- Alerts ----------------------------------------------------------------------------------

void TForm1::STOPLOSE(std::string_view message) {
    showMessage(latin1(message));
}

void TForm1::STOPWIN(std::string_view message) {
    showMessage(latin1(message));
}

// ---- Hands-free ------------------------------------------------------------------------------

void TForm1::saySpin(std::int32_t n, const veltrix::StakeBoxes& boxes) {
    const std::string sentence = spinSentence(n, boxes, whatToSay_);
    if (drawing_) {
        lastDrawnWords_ = {sentence};
        return;
    }
    speaker_->say(sentence, Priority::INTERRUPT);
}

void TForm1::sayAfter(const std::string& sentence) {
    if (drawing_) {
        lastDrawnWords_.push_back(sentence);
        return;
    }
    speaker_->say(sentence, Priority::AFTER);
}

void TForm1::announceLimit(std::string_view message) {
    soundCue_->ring(Cue::LIMIT);
    sayAfter(messageSentence(message));
}

void TForm1::setSpeech(bool on) {
    QString reason;
    if (!on) {
        speaker_->switchOff();
    } else if (!speaker_->switchOn()) {
        on = false;
        reason = speaker_->problem();
    }
    showSpeechSwitch(on, reason);
}

void TForm1::showSpeechSwitch(bool on, const QString& reason) {
    preferences_->handsFreePage().showSpeech(on, reason);
    const QSignalBlocker quiet(speakAction);
    speakAction->setChecked(on);
    speakAction->setToolTip(reason.isEmpty() ? HandsFreePreferences::speechNote() : reason);
    if (!reason.isEmpty()) sayOnStatusLine(*this, reason, reason);
}

void TForm1::connectHandsFree() {
    HandsFreePreferences& page = preferences_->handsFreePage();
    connect(&page, &HandsFreePreferences::speechChosen, this, &TForm1::setSpeech);
    connect(speakAction, &QAction::toggled, this, &TForm1::setSpeech);
    connect(&page, &HandsFreePreferences::whatToSayChosen, this,
            [this](WhatToSay what) { whatToSay_ = what; });
    connect(&page, &HandsFreePreferences::rateChosen, speaker_, &Speaker::setRate);
    connect(&page, &HandsFreePreferences::soundAtLimitsChosen, this,
            [this](bool on) { soundCue_->setLimitsSounded(on); });
    connect(speaker_, &Speaker::failed, this,
            [this](const QString& reason) { showSpeechSwitch(false, reason); });
}

void TForm1::showMessage(const QString& text) {
    tellPlayer(text, handsFreeSpin_);
}

void TForm1::tellPlayer(const QString& text, bool handsFree) {
    if (handsFree) {
        // A box would take the focus from the casino's window, and the player's next Enter
        // would answer it.
        keepNotice(text);
        soundCue_->ring(Cue::CONFIRM);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), breakableText(text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("VeltrixMessage"));
    box.exec();
}

void TForm1::keepNotice(const QString& text) {
    if (handsFreeNotice_ == nullptr) {
        handsFreeNotice_ = new QLabel(this);
        handsFreeNotice_->setObjectName(QStringLiteral("HandsFreeNotice"));
        handsFreeNotice_->setAccessibleName(tr("notice of a hands-free spin"));
        statusLine(*this).addPermanentWidget(handsFreeNotice_, 1);
    }
    notices_.append(text.simplified());
    handsFreeNotice_->setText(notices_.join(QStringLiteral("  ·  ")));
    handsFreeNotice_->setToolTip(notices_.join(QLatin1Char('\n')));
    handsFreeNotice_->show();
}

void TForm1::clearNotices() {
    notices_.clear();
    if (handsFreeNotice_ != nullptr) {
        handsFreeNotice_->clear();
        handsFreeNotice_->hide();
    }
}

bool TForm1::event(QEvent* event) {
    // The player came to the window and has read what it kept.
    if (event->type() == QEvent::WindowActivate) {
        clearNotices();
        // A reality check that waited is asked now, once the activation is done.
        if (realityWaiting_) QTimer::singleShot(0, this, &TForm1::checkReality);
    }
    return QMainWindow::event(event);
}

// ---- The keyboard ----------------------------------------------------------------------------

void TForm1::setUpKeyboard() {
    // Tab goes through the table's controls, the options, then the RISK tab's, in the order
    // they are read.
    std::vector<QWidget*> chain;
    for (const SessionPage* page : pages_) {
        const std::vector<QWidget*> own = page->tabChain();
        chain.insert(chain.end(), own.begin(), own.end());
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);

    // Shortcuts are tried before any control sees the key, so no grid, spin box or track bar
    // can keep these for itself. X11 reports Shift+Tab as Backtab, with or without Shift.
    const std::pair<QKeySequence, int> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : tabKeys) {
        auto* shortcut = new QShortcut(keys, this);
        const auto change = [this, step = step] { showNeighbourTab(step); };
        connect(shortcut, &QShortcut::activated, this, change);
        // On X11, Ctrl+Shift+Tab matches both Ctrl+Shift+Tab and Ctrl+Backtab: one of the two
        // is told, as an ambiguous match, and either means the same.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, change);
    }
    focusRing_ = new FocusRing(this);
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, focusRing_, [this](QWidget*, QWidget* now) {
            // The felt holds the focus for typed numbers: the digits beside RND show that.
            const bool ringed = now != nullptr && now->window() == this && now != tablePage->felt();
            focusRing_->follow(ringed ? now : nullptr);
        });
}

void TForm1::showNeighbourTab(int step) {
    const int count = tabs->count();
    tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
    pages_[static_cast<std::size_t>(tabs->currentIndex())]->firstFocus()->setFocus(
        Qt::TabFocusReason);
}

bool TForm1::numberBoxKey(QWidget* focus, QEvent* event) {
    QAbstractSpinBox* box = numberBoxOf(focus);
    if (box == nullptr || box->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : {undoAction, redoAction}) {
        // Left unaccepted, the override lets the menu's shortcut run; a key press that still
        // arrives (nothing to undo) must not undo the box's text instead.
        if (action->shortcuts().contains(pressed)) return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    box->interpretText();
    if (tablePage->hasTypedDigits()) tablePage->enterTyped();
    if (tablePage->isRndCount(box)) tablePage->felt()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return false;
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    if (numberBoxKey(QApplication::focusWidget(), event)) return true;
    if (event->type() != QEvent::KeyPress) return false;
    if (takesTyping(QApplication::focusWidget())) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) {
        return false;
    }
    return tablePage->typeKey(key->key());
}

// ---- The settings that last ------------------------------------------------------------------

void TForm1::restoreSettings() {
    restoreWindowPlace(*this, *settings_);
    for (SessionPage* page : pages_) page->restoreSettings(*settings_);
    preferences_->restoreSettings(*settings_);
    anyWindowSettings_->restoreSettings(*settings_);
    setKeepNoArchive(preferences_->keepNoArchive());
    setMoney(preferences_->money());
    const HandsFreePreferences& handsFree = preferences_->handsFreePage();
    whatToSay_ = handsFree.whatToSay();
    speaker_->setRate(handsFree.rate());
    soundCue_->setLimitsSounded(handsFree.soundsAtLimits());
    if (handsFree.speaks()) setSpeech(true);
    wheelLabel_->restoreSettings(*settings_);
    keeper_->setWheel(wheelLabel_->current().toStdString());
    sayStoreProblem();
}

void TForm1::saveSettings() {
    saveWindowPlace(*this, *settings_);
    for (const SessionPage* page : pages_) page->saveSettings(*settings_);
    preferences_->saveSettings(*settings_);
    anyWindowSettings_->saveSettings(*settings_);
    wheelLabel_->saveSettings(*settings_);
    settings_->save();
    sayStoreProblem();
}

void TForm1::sayStoreProblem() {
    if (const auto problem = settings_->unsaidProblem())
        sayOnStatusLine(*this, problem->line, problem->detail);
}

// ---- The journal -----------------------------------------------------------------------------

void TForm1::startJournal() {
    journal_ = std::make_unique<WindowJournal>(*this);
    // A discarded journal leaves the archive only once the archive has all of it.
    const auto keep = [this](const RestoredSession& session) {
        if (archive_ == nullptr || keepNoArchive_) return true;
        veltrix::PlayLedger ledger = session.ledger;
        veltrix::archive::SessionKeeper keeper([this] { return clock_(); });
        keeper.begin(session.archivedId);
        keeper.setWheel(keeper_->wheel());
        if (const auto head = archivedHead(session.archivedId)) keeper.goOnAs(*head);
        const bool kept = keeper.write(*archive_, *session.table, ledger, 0, true);
        if (!kept) sayArchiveProblem();
        return kept;
    };
    if (std::optional<RestoredSession> restored = journal_->offerRestore(keep)) {
        replaceSession(std::move(restored->table), std::move(restored->ledger),
                       restored->archivedId);
        takeArchivedHead();
    }
    journal_->begin(*table_);
    if (keeper_->id() != 0) journal_->archived(keeper_->id());
}
