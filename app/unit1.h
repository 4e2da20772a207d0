#pragma once
/*
 * TForm1: the VELTRIX window, a thin front end over one session at the table (veltrix::Table).
 * Every spin takes one road through it:
 *
 *   number key / typed number / RND --> SETTEXT(n) --> Table::spin --> core spin cycle
 *                                                                          |
 *                       +-------------------------------+------------------+-----------+
 *                       v                               v                              v
 *              a row was added:                    stake boxes                   stop alerts
 *     the views catch up with Table::spins()       (SETMISES)               (STOPLOSE, STOPWIN)
 *    (spin list, history lists, carnet grid
 *          by SETTABEL, balance chart)
 *
 * The lists, the carnet grid and the chart keep no rows of their own: they read the Table's
 * spins, so undo, redo and Open re-show them from the session alone. The window decides no bet:
 * every control hands its value to the Table as it changes, and every command is the Table's.
 */

#include <QColor>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "session_study.h"

#include "advice.h"
#include "carnet.h"
#include "engine.h"
#include "table.h"
#include "table_settings.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QTableView;
class QToolButton;
class QWidget;

namespace veltrix::window {
class CarnetColumns;
class BalanceChart;
class CarnetModel;
class FittedLabel;
class FittedLineEdit;
class FocusRing;
class HistoryListModel;
class RiskRun;
class SessionListView;
class SpinListModel;
class StudyHistogram;
class WindowJournal;
}  // namespace veltrix::window

class TForm1 final : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int KEY_COUNT = 37;       // SpeedButton1..36 enter 1..36, SpeedButton37 zero
    static constexpr int CLIENT_WIDTH = 431;   // below the menu bar
    static constexpr int CLIENT_HEIGHT = 255;  // the table, and the line of advised bets under it
    // The RISK tab's figures for each stake plan: goal, ruin, time, mean net, net/turnover.
    static constexpr std::size_t RISK_FIGURE_ROWS = 5;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // One spin n (0..36) through the whole cycle. Returns false when the carnet is full and the
    // spin was refused (the player is told). Throws std::out_of_range for any other n.
    bool SETTEXT(std::int32_t n);

    // The session's file commands, without their dialogs. Each returns false after telling
    // the player what went wrong; a failed or cancelled Open leaves the session as it was.
    bool openSpins(const QString& path);
    bool saveSpins(const QString& path);
    bool exportCarnet(const QString& path);
    // True while the session has spins that were not saved.
    bool hasUnsavedSpins() const;
    // Where Open, Save and Export get their file name: a file dialog with this title and
    // filter, unless a test answers in its place (the dialog reads its folder in a thread of its
    // own, so a script cannot tell when it is ready). An empty name is a cancel.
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

    // The stake boxes: all idle ("0" on green), or one lit with PUNTA (on yellow).
    void CLTEXTSE();
    void MISECHS(std::int32_t selector);
    void SETPUNTA(veltrix::Amount value) { PUNTA = value; }
    veltrix::Amount GETPUNTA() const { return PUNTA; }
    QString GETSPUNTA() const;

    // The carnet's heading row.
    void SETHEAD();

    const veltrix::Table& table() const { return *table_; }
    const veltrix::window::CarnetModel& carnet() const { return *carnet_; }
    veltrix::window::CarnetColumns& carnetColumns() { return *carnetColumns_; }
    // Seeds the RND draw of the session; shown in the RND button's tooltip. Also the RISK
    // tab's seed, so that its studies repeat as veltrix-replay's with the same seed.
    void setDrawSeed(std::uint64_t seed);
    // True while the RISK tab's study runs.
    bool riskRunning() const;
    // The latest finished study of the RISK tab, none before one finished.
    const veltrix::analysis::StudyResult* riskResult() const { return riskResult_.get(); }

    // Green idle, yellow advised; each text colour reads at 4.5:1 or more on its background.
    inline static const QColor IDLE_STAKE{0x00, 0x80, 0x00};
    inline static const QColor IDLE_STAKE_TEXT{0xFF, 0xFF, 0xFF};
    inline static const QColor ADVISED_STAKE{0xFF, 0xFF, 0x00};
    inline static const QColor ADVISED_STAKE_TEXT{0x00, 0x00, 0x00};

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void testClick();
    void rndClick();
    void webSiteClick();
    void resetClick();
    void exitClick();
    void imbattibileClick();
    void martingalaClick();
    void undoClick();
    void redoClick();
    void openClick();
    void saveClick();
    void exportClick();
    void riskRunClick();
    void riskCancelClick();

  private:
    class SpinDisplay;

    // The window description: every control with its place, size, colours and start value.
    void createMenu();
    void connectMenu();
    void createTableTab();
    void createKeys();
    void createFeltControls();
    void createStakeBoxes();
    void createTestControls();
    void createAdvisedBets();
    void createCarnetTab();
    void createOptionsTab();
    void createChartTab();
    void createRiskTab();  // unit1_risk.cpp, with the tab's handlers
    void createRiskFields();
    void createRiskFigures();
    void connectSettings();
    void setTabOrders();
    void FormCreate();
    // The keyboard and the screen reader (unit1_access.cpp): the keys that change tab from
    // anywhere, the ring that shows the focus, and the names the accessibility tree reads.
    void setUpKeyboard();
    void nameControls();
    void showNeighbourTab(int step);
    bool numberBoxKey(QWidget* focus, QEvent* event);

    // Runs `command`; an exception becomes a message box instead of crossing the event loop.
    template <typename Command>
    void guarded(Command&& command);
    void enterSpin(std::int32_t n);  // a number key or a typed number
    // Everything anew from the session, after undo or redo (`sameSession`: only the end of its
    // spins changed) or Open.
    void showSession(bool sameSession);
    void showSettings();  // the controls from the session's settings, logging nothing
    void syncViews();     // the lists and the chart catch up with the session's spins
    void updateCommands();
    void updateSeedTip();
    void updateRidValue();
    bool handleTypedKey(int key);
    void setTypedText(const QString& text);
    void enterTyped();
    void SETTABEL(const veltrix::CarnetRow& row);
    void SETMISES(const veltrix::StakeBoxes& boxes);
    void showAdvisedBets();  // the line under the table, from the boxes shown
    void STOPLOSE(std::string_view message);
    void STOPWIN(std::string_view message);
    void showMessage(const QString& text);
    // Before unsaved spins would be lost: asks Save / Discard / Cancel. True when the session
    // may go: nothing was unsaved, it was saved, or the player let it go.
    bool askBeforeLosingSpins();
    QString askFileName(const FileQuestion& question);
    QLineEdit* stakeBox(std::int32_t selector) const;
    void showRiskProgress();
    void showRiskResult(std::shared_ptr<const veltrix::analysis::StudyResult> result,
                        const QString& error);
    void showRiskRunning(bool running);

    std::unique_ptr<veltrix::Table> table_;
    // The session's journal: none until startJournal().
    std::unique_ptr<veltrix::window::WindowJournal> journal_;
    veltrix::Amount PUNTA = 0;         // the stake being shown
    std::uint64_t savedRevision_ = 0;  // the session's log revision when last saved or opened
    QString typed_;                    // digits typed for the next spin
    FileChooser chooseFile_;           // none: a file dialog
    veltrix::StakeBoxes shownStakes_;  // what the stake boxes show

    // The controls, each commented with its object name, which tests and the layout look up.
    QTabWidget* tabs = nullptr;                                   // PageControl1
    QWidget* tableTab = nullptr;                                  // TabSheet1
    QWidget* carnetTab = nullptr;                                 // TabSheet2
    QWidget* optionsTab = nullptr;                                // TabSheet3
    QWidget* chartTab = nullptr;                                  // TabSheet4
    QWidget* riskTab = nullptr;                                   // TabSheet5
    veltrix::window::BalanceChart* chart_ = nullptr;              // BalanceChart
    QFrame* felt = nullptr;                                       // Panel1: the table, keys and RND
    QFrame* outsideBand = nullptr;                                // Panel2: 1/18, EVEN, ODD, 19/36
    QFrame* redField = nullptr;                                   // Panel4
    QFrame* blackField = nullptr;                                 // Panel5
    veltrix::window::SessionListView* spinList = nullptr;         // Memo1
    QPlainTextEdit* testLines = nullptr;                          // Memo2, never shown
    veltrix::window::SessionListView* redBlackHistory = nullptr;  // Memo3
    veltrix::window::SessionListView* passeManqueHistory = nullptr;  // Memo4
    veltrix::window::SessionListView* evenOddHistory = nullptr;      // Memo5
    veltrix::window::SpinListModel* spinListModel_ = nullptr;
    std::array<veltrix::window::HistoryListModel*, veltrix::CHANCE_PAIRS> historyLists_{};
    std::array<QToolButton*, KEY_COUNT> numberKeys{};  // SpeedButton1..SpeedButton37
    std::array<veltrix::window::FittedLineEdit*, veltrix::StakeBoxes::COUNT>
        stakeBoxes_{};                                    // Edit7..Edit12
    QSpinBox* rndCountBox = nullptr;                      // SpinEdit1: how many spins RND draws
    QSpinBox* stopLoseBox = nullptr;                      // SpinEdit2
    QSpinBox* stopWinBox = nullptr;                       // SpinEdit3
    QSpinBox* tableMaxBox = nullptr;                      // SpinEdit4
    QSlider* ridTrackBar = nullptr;                       // TITrackBar1: "Rid. Progressione"
    QPushButton* testButton = nullptr;                    // Button1, never shown
    QPushButton* rndButton = nullptr;                     // Button2
    QGroupBox* chanceGroup = nullptr;                     // CheckGroup1
    QCheckBox* redBlackSwitch = nullptr;                  // CheckBox1
    QCheckBox* passeManqueSwitch = nullptr;               // CheckBox2
    QCheckBox* evenOddSwitch = nullptr;                   // CheckBox3
    QCheckBox* alertOnceBox = nullptr;                    // CheckBoxAlertOnce
    QLabel* ridValue = nullptr;                           // RidValue
    QLabel* typedNumber = nullptr;                        // TypedNumber
    veltrix::window::FittedLabel* advisedBets = nullptr;  // AdvisedBets: bets and net result
    QTableView* carnetGrid = nullptr;                     // StringGrid1
    veltrix::window::CarnetModel* carnet_ = nullptr;
    std::unique_ptr<veltrix::window::CarnetColumns> carnetColumns_;
    veltrix::window::FocusRing* focusRing_ = nullptr;
    QMetaObject::Connection focusFollower_;  // the ring following the application's focus
    // The RISK tab: the study's fields, its run, and what it found.
    veltrix::window::FittedLineEdit* riskBankrollBox = nullptr;  // RiskBankroll
    veltrix::window::FittedLineEdit* riskGoalBox = nullptr;      // RiskGoal
    veltrix::window::FittedLineEdit* riskSpinsBox = nullptr;     // RiskSpins
    veltrix::window::FittedLineEdit* riskSessionsBox = nullptr;  // RiskSessions
    veltrix::window::FittedLineEdit* riskSeedBox = nullptr;      // RiskSeed: empty draws one
    QCheckBox* riskFromHereBox = nullptr;                        // RiskFromHere
    QPushButton* riskRunButton = nullptr;                        // RiskRun
    QPushButton* riskCancelButton = nullptr;                     // RiskCancel
    QProgressBar* riskProgress = nullptr;                        // RiskProgress
    // RiskGoalSystem, RiskGoalFlat, RiskRuinSystem, .., RiskPercentFlat: by plan, then row.
    std::array<std::array<veltrix::window::FittedLabel*, RISK_FIGURE_ROWS>,
               veltrix::analysis::STAKE_PLANS>
        riskFigures_{};
    veltrix::window::StudyHistogram* riskHistogram = nullptr;  // RiskHistogram
    veltrix::window::FittedLabel* riskHonesty = nullptr;       // RiskHonesty
    veltrix::window::RiskRun* riskRun_ = nullptr;
    QTimer* riskTicker_ = nullptr;  // the progress bar follows the run
    std::shared_ptr<const veltrix::analysis::StudyResult> riskResult_;
    std::uint64_t riskSeedUsed_ = 0;       // the running or latest study's
    QMenu* optionsMenu = nullptr;          // MenuItem1
    QMenu* progressionsMenu = nullptr;     // MenuItem6
    QAction* webSiteAction = nullptr;      // MenuItem3
    QAction* resetAction = nullptr;        // MenuItem4
    QAction* exitAction = nullptr;         // MenuItem5
    QAction* imbattibileAction = nullptr;  // MenuItem7
    QAction* martingalaAction = nullptr;   // MenuItem8
    QAction* undoAction = nullptr;         // MenuItemUndo
    QAction* redoAction = nullptr;         // MenuItemRedo
    QAction* openAction = nullptr;         // MenuItemOpen
    QAction* saveAction = nullptr;         // MenuItemSave
    QAction* exportAction = nullptr;       // MenuItemExport
};
