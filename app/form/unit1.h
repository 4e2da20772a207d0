#pragma once
/*
 * TForm1: the VELTRIX window, a thin front end over one session at the table (veltrix::Table).
 * It holds the session, the menu, the alerts and the pages of its tabs; each page owns its
 * controls and reads the session through its Table (controls/session_page.h). Every spin takes
 * one road through it:
 *
 *   number key / typed number / RND --> SETTEXT(n) --> Table::spin --> core spin cycle
 *                                                                          |
 *                  +---------------------------------+---------------------+--------+
 *                  v                                 v                              v
 *   a row was added (SETTABEL): every       stake boxes (SETMISES)   stop alerts (STOPLOSE,
 *   page's spinAdded: lists, carnet, chart                                        STOPWIN)
 *
 * The pages keep no rows of their own: they read the Table's spins, so undo, redo and Open
 * re-show them from the session alone. The window decides no bet: every control hands its
 * value to the Table as it changes, and every command is the Table's.
 */

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "advice.h"
#include "carnet.h"
#include "handsfree/spoken_text.h"
#include "money.h"
#include "play_ledger.h"
#include "session_study.h"
#include "table.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace veltrix::guard {
class Guard;
class RealityCheck;
}  // namespace veltrix::guard

namespace veltrix::archive {
class Archive;
struct SessionHead;
class SessionKeeper;
}  // namespace veltrix::archive

namespace veltrix::window {
class AnyWindowSettings;
class AnyWindowSpins;
class CarnetColumns;
class CarnetModel;
class CarnetPage;
class ChartPage;
class FocusRing;
class GlobalKeys;
class HandsFreePreferences;
class HistoryPage;
class OptionsPage;
class PreferencesDialog;
class RiskPage;
class StatsPage;
class SessionPage;
class SettingsStore;
class SoundCue;
class Speaker;
class TablePage;
class WheelLabel;
class WindowJournal;
}  // namespace veltrix::window

class TForm1 final : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int KEY_COUNT = 37;       // SpeedButton1..36 enter 1..36, SpeedButton37 zero
    static constexpr int CLIENT_WIDTH = 431;   // below the menu bar
    static constexpr int CLIENT_HEIGHT = 255;  // the table, and the line of advised bets under it

    // A window that keeps no settings: every run as the design starts it.
    explicit TForm1(QWidget* parent = nullptr);
    // A window whose size and place and whose pages' own settings last: read from `settings`
    // now, written to it when the window closes. The store must outlive the window.
    explicit TForm1(veltrix::window::SettingsStore& settings, QWidget* parent = nullptr);
    ~TForm1() override;

    // One spin n (0..36) through the whole cycle. Returns false when the carnet is full and the
    // spin was refused (the player is told). Throws std::out_of_range for any other n.
    bool SETTEXT(std::int32_t n);

    // The file commands without their dialogs: false after telling the player what went wrong;
    // a failed or cancelled Open leaves the session as it was.
    bool openSpins(const QString& path);
    bool saveSpins(const QString& path);
    bool exportCarnet(const QString& path);
    // True while the session has spins that were not saved.
    bool hasUnsavedSpins() const;
    // Where Open, Save and Export get their file name, empty for a cancel: a file dialog, or a
    // test's answer (the dialog reads its folder on a thread, unseen by a script).
    struct FileQuestion {
        QString title;
        QString filter;
        bool saving = false;
    };
    using FileChooser = std::function<QString(const FileQuestion&)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Offers to restore the journal of a window that did not close cleanly, then keeps this
    // session's journal until a clean EXIT (window_journal.h). Called once the window is up.
    void startJournal();

    // The archive of evenings (archive/archive.h): the session is written to it as it is
    // played, on a beat a little after each change, and at Open, restore and EXIT. A window
    // given none keeps no archive.
    void setArchive(std::unique_ptr<veltrix::archive::Archive> archive);
    veltrix::archive::Archive* archive() const { return archive_.get(); }
    // "keep no archive": from now on nothing is written; what is archived stays.
    void setKeepNoArchive(bool keepNone);
    // What a unit is worth (Preferences > money): shown beside the amounts under the table,
    // and kept with the session not yet archived. Stakes and limits stay in units.
    void setMoney(const veltrix::analysis::Money& money);
    // Writes what the archive lacks of the session now; true when it holds the session (or
    // there is nothing to hold, or no archive is kept). `durable`: and the disk holds it, so
    // that the journal may go.
    bool writeArchive(bool durable = false);
    // The archive's id of the session being played; 0 before its first write.
    std::int64_t archivedId() const;
    // The ledger of play beside the session (play_ledger.h).
    const veltrix::PlayLedger& ledger() const { return ledger_; }
    // The clock of entered spins and archived sessions, seconds since 1970 UTC; tests set it.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    // The guard at the table (guard/guard.h), on its record at `record`: the limits of loss and
    // time across evenings and the reality checks. The window shows what the guard says and
    // asks it after every spin whether advice may be shown; a window given none guards nothing.
    void setGuardRecord(const std::filesystem::path& record);
    veltrix::guard::Guard* guard() const { return guard_.get(); }
    // The steady clock of the reality check's first second, in milliseconds; tests set it.
    void setSteadyClock(std::function<std::int64_t()> clock) { steadyClock_ = std::move(clock); }
    // Asks the reality check now, when it is due (the window does so after each spin and each
    // minute).
    // The guard's minute: the line's h:mm, a stop that has ended (its advice shown again) or
    // a time limit reached, and the reality check when it is due. The window runs it every
    // minute; tests, after moving the clock.
    void guardMinute();
    void checkReality();

    // The stake boxes: all idle ("0" on green), or one lit with PUNTA (on yellow).
    void CLTEXTSE();
    void MISECHS(std::int32_t selector);
    void SETPUNTA(veltrix::Amount value) { PUNTA = value; }
    veltrix::Amount GETPUNTA() const { return PUNTA; }
    QString GETSPUNTA() const;

    // The carnet's heading row.
    void SETHEAD();

    const veltrix::Table& table() const { return *table_; }
    const veltrix::window::CarnetModel& carnet() const;
    veltrix::window::CarnetColumns& carnetColumns();
    // Seeds the session's RND draws, the RISK tab's studies and the STATS tab's fair-wheel
    // replicates, to repeat veltrix-replay's.
    void setDrawSeed(std::uint64_t seed);
    bool riskRunning() const;   // while the RISK tab's study runs
    bool statsRunning() const;  // while the STATS tab's replicates run
    // The RISK tab's latest finished study, none before one finished.
    const veltrix::analysis::StudyResult* riskResult() const;

    // The archive's pieces of the window, for the session's side to connect: the HISTORY tab
    // (setArchive, refresh; openSession, deleteSession, deleteAllSessions), the Preferences
    // dialog (keepNoArchive, keepNoArchiveChanged, setArchivePath), the wheel label (current,
    // changed, setOffered) and the STATS tab's "this wheel, all evenings" (setWheelSpins,
    // setWheelSpinsAvailable, wheelSpinsChosen).
    veltrix::window::HistoryPage& history() { return *historyPage; }
    veltrix::window::PreferencesDialog& preferences() { return *preferences_; }
    veltrix::window::WheelLabel& wheelLabel() { return *wheelLabel_; }
    veltrix::window::StatsPage& stats() { return *statsPage; }

    // Spins from any window (handsfree/any_window_spins.h): the switch and its shortcut, on the
    // Preferences dialog's "hands-free" page. The desktop's keys are the window's own choice;
    // a test hands in its fake.
    veltrix::window::AnyWindowSpins& anyWindow() { return *anyWindow_; }
    veltrix::window::AnyWindowSettings& anyWindowSettings() { return *anyWindowSettings_; }
    void setGlobalKeys(std::unique_ptr<veltrix::window::GlobalKeys> keys);
    // True while a spin typed in another window is being played.
    bool handsFreeSpin() const { return handsFreeSpin_; }

    // The one way to tell the player something: a box to close, or, when `handsFree` (the
    // player's eyes and keys are on another window), a bell and a notice in the status line
    // that takes no focus and stays until the player next comes to this window.
    void tellPlayer(const QString& text, bool handsFree);

    // Hands-free (Preferences > hands-free, OPTIONS > Speak the advice). What the window says
    // goes through the speaker: a spin's sentence interrupts, the rest waits its turn
    // (speaker.h); the sounds through the sound cue (sound_cue.h). A test gives the speaker a
    // fake voice and the cue a counting bell.
    veltrix::window::Speaker& speaker() { return *speaker_; }
    veltrix::window::SoundCue& soundCue() { return *soundCue_; }
    // Switches speech on or off, as the check box and the menu entry do: a voice that cannot
    // speak leaves it off, and both say why.
    void setSpeech(bool on);
    // A limit reached (a guard's limit, a reality check): the sound once, then its message
    // said after the spin's sentence. Showing the message is the caller's.
    void announceLimit(std::string_view message);

  signals:
    // The digits of a capture as they are typed ("1", "17"), each confirmed by a short sound;
    // the hook for saying them.
    void captureDigits(const QString& digits);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void MenuItem3Click();  // WEB SITE
    void MenuItem4Click();  // RESET
    void MenuItem5Click();  // EXIT
    void MenuItem7Click();  // IMBATTIBILE
    void MenuItem8Click();  // MARTINGALA
    void MenuItemUndoClick();
    void MenuItemRedoClick();
    void MenuItemOpenClick();
    void MenuItemSaveClick();
    void MenuItemExportClick();
    void Button2Click();  // RND
    void MenuItemPreferencesClick();
    void MenuItemWheelClick();

  private:
    class SpinDisplay;

    void createMenu();
    void createPages();
    void connectPages();
    void FormCreate();
    void restoreSettings();
    void saveSettings();
    void sayStoreProblem();  // the first thing the settings could not do, once
    void setUpKeyboard();    // the tab keys, the order Tab follows, the focus ring
    void showNeighbourTab(int step);
    bool numberBoxKey(QWidget* focus, QEvent* event);

    // Runs `command`, an exception becoming a message box rather than crossing the event loop.
    void guarded(const std::function<void()>& command);
    void enterSpin(std::int32_t n);  // a number key or a typed number
    // One spin through the cycle, from where it came: the ledger and the journal hear it.
    bool playSpin(std::int32_t n, veltrix::SpinSource source);
    // The session's archive writes: soon, and the last one before the session goes.
    void archiveSoon();
    void endArchivedSession(std::int64_t nextArchivedId);
    void sayArchiveProblem();
    // The HISTORY tab's Open and deletes, the wheel label and STATS over every evening.
    void connectArchive();
    void openArchived(std::int64_t id);
    void offerWheelLabels();
    // A session that goes on in the archive goes on at the wheel and unit value it was
    // played at.
    void takeArchivedHead();
    std::optional<veltrix::archive::SessionHead> archivedHead(std::int64_t id) const;
    // Every page anew from the session, after undo or redo (`sameSession`: only the end of its
    // spins changed), or after Open or a restore put another session in its place.
    void showSession(bool sameSession);
    void replaceSession(std::unique_ptr<veltrix::Table> next, veltrix::PlayLedger ledger,
                        std::int64_t archivedId = 0);
    void showSettings();  // the controls from the session's settings, logging nothing
    void updateCommands();
    void SETTABEL(const veltrix::CarnetRow& row);
    void SETMISES(const veltrix::StakeBoxes& boxes);
    void STOPLOSE(std::string_view message);
    void STOPWIN(std::string_view message);
    void showMessage(const QString& text);  // tellPlayer, hands-free during a hands-free spin
    void connectAnyWindow();
    void typeCaptured(int key);  // a key of a capture, typed at the table
    void keepNotice(const QString& text);
    void clearNotices();
    // The guard's side: its figures of the session anew (after a spin, or after undo, redo,
    // Open), the line under the table, and the advice held back when a limit says so.
    void guardSpin(veltrix::SpinSource source);
    void guardSession();
    void guardAdvice();
    void showPlayLine(std::optional<std::int64_t> now = std::nullopt);
    void connectGuard();
    void showLimits();
    void sayGuardProblem();
    void tallyAnew();
    // What a spin says, and its alerts; during an RND run only the last spin's, at its end.
    void saySpin(std::int32_t n, const veltrix::StakeBoxes& boxes);
    void sayAfter(const std::string& sentence);
    void showSpeechSwitch(bool on, const QString& reason);
    void connectHandsFree();
    // Before unsaved spins would be lost: asks Save / Discard / Cancel. True when the session
    // may go: nothing was unsaved, it was saved, or the player let it go.
    bool askBeforeLosingSpins();
    QString askFileName(const FileQuestion& question);

    std::unique_ptr<veltrix::Table> table_;
    veltrix::PlayLedger ledger_;
    veltrix::analysis::Money money_;  // what a unit is worth, as the player last said
    std::unique_ptr<veltrix::archive::Archive> archive_;
    std::unique_ptr<veltrix::archive::SessionKeeper> keeper_;
    QTimer* archiveBeat_ = nullptr;
    std::function<std::int64_t()> clock_;
    std::function<std::int64_t()> steadyClock_;
    std::unique_ptr<veltrix::guard::Guard> guard_;
    std::unique_ptr<veltrix::guard::RealityCheck> realityCheck_;
    QTimer* guardBeat_ = nullptr;   // the guard's record written a little after each change
    QTimer* minuteBeat_ = nullptr;  // the line's h:mm, the time limit, the reality check
    bool realityWaiting_ = false;
    bool guardAfterSpin_ = false;  // the guard is asked right after a spin, whose words it may mend
                                   // // a reality check waits for the player to come to the window
    QString stopSaid_;             // the stop of advice last told in a box
    bool realityAsking_ = false;   // the reality check's box is open
    bool stoppedHere_ = false;     // "Stop here": an RND run ends
    // The ledger's turnover and net, kept as spins are added and counted anew otherwise.
    veltrix::Amount tallyTurnover_ = 0;
    veltrix::Amount tallyNet_ = 0;
    bool keepNoArchive_ = false;
    int archiveProblemsSaid_ = 0;  // the archive's problem kind last said, so each is said once
    // The session's journal: none until startJournal().
    std::unique_ptr<veltrix::window::WindowJournal> journal_;
    veltrix::Amount PUNTA = 0;         // the stake being shown
    std::uint64_t savedRevision_ = 0;  // the session's log revision when last saved or opened
    FileChooser chooseFile_;           // none: a file dialog
    veltrix::window::SettingsStore* settings_ = nullptr;  // none: nothing lasts
    veltrix::window::Speaker* speaker_ = nullptr;
    std::unique_ptr<veltrix::window::SoundCue> soundCue_;
    veltrix::window::WhatToSay whatToSay_ = veltrix::window::WhatToSay::NUMBER_AND_ADVICE;
    // While an RND run goes: its last spin's sentences, said when it ends.
    bool drawing_ = false;
    std::vector<std::string> lastDrawnWords_;

    QTabWidget* tabs = nullptr;                           // PageControl1
    veltrix::window::TablePage* tablePage = nullptr;      // TabSheet1
    veltrix::window::CarnetPage* carnetPage = nullptr;    // TabSheet2
    veltrix::window::OptionsPage* optionsPage = nullptr;  // TabSheet3
    veltrix::window::ChartPage* chartPage = nullptr;      // TabSheet4
    veltrix::window::RiskPage* riskPage = nullptr;        // TabSheet5
    veltrix::window::StatsPage* statsPage = nullptr;      // TabSheet6
    veltrix::window::HistoryPage* historyPage = nullptr;  // TabSheet7
    // The pages in the order of their tabs, each told the same things.
    std::array<veltrix::window::SessionPage*, 7> pages_{};
    veltrix::window::PreferencesDialog* preferences_ = nullptr;
    veltrix::window::WheelLabel* wheelLabel_ = nullptr;
    veltrix::window::AnyWindowSpins* anyWindow_ = nullptr;
    veltrix::window::AnyWindowSettings* anyWindowSettings_ = nullptr;
    bool handsFreeSpin_ = false;
    QLabel* handsFreeNotice_ = nullptr;  // HandsFreeNotice, in the status line once needed
    QStringList notices_;                // what it says, oldest first
    veltrix::window::FocusRing* focusRing_ = nullptr;
    QMetaObject::Connection focusFollower_;  // the ring following the application's focus
    QMenu* optionsMenu = nullptr;            // MenuItem1
    QMenu* progressionsMenu = nullptr;       // MenuItem6
    QAction* webSiteAction = nullptr;        // MenuItem3
    QAction* resetAction = nullptr;          // MenuItem4
    QAction* exitAction = nullptr;           // MenuItem5
    QAction* imbattibileAction = nullptr;    // MenuItem7
    QAction* martingalaAction = nullptr;     // MenuItem8
    QAction* undoAction = nullptr;           // MenuItemUndo
    QAction* redoAction = nullptr;           // MenuItemRedo
    QAction* openAction = nullptr;           // MenuItemOpen
    QAction* saveAction = nullptr;           // MenuItemSave
    QAction* exportAction = nullptr;         // MenuItemExport
    QAction* preferencesAction = nullptr;    // MenuItemPreferences
    QAction* wheelAction = nullptr;          // MenuItemWheel
    QAction* speakAction = nullptr;          // MenuItemSpeak
};
