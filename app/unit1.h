#pragma once
/*
 * TForm1: the VELTRIX window, a thin front end over one session at the table (veltrix::Table).
 * Every spin takes one road through it:
 *
 *   number key / typed number / RND --> SETTEXT(n) --> Table::spin --> core spin cycle
 *                                            |
 *       +---------------+-----------------+--+--------------+---------------------+
 *       v               v                 v                 v                     v
 *   spin list      history lists      carnet row       stake boxes           stop alerts
 *   (Memo1)       (Memo3..Memo5)   (SETTABEL, grid)    (SETMISES)        (STOPLOSE, STOPWIN)
 *
 * The window decides no bet: every control hands its value to the Table as it changes, every
 * command is the Table's, and the lists, the carnet grid and the chart are views over the
 * Table's spins. Undo, redo and Open re-show everything from the session.
 */

#include <QColor>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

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
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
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
class SessionListView;
class SpinListModel;
class WindowJournal;
}  // namespace veltrix::window

class TForm1 final : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int KEY_COUNT = 37;       // SpeedButton1..36 enter 1..36, SpeedButton37 zero
    static constexpr int CLIENT_WIDTH = 431;   // below the menu bar
    static constexpr int CLIENT_HEIGHT = 255;  // the table, and the line of advised bets under it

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
    // Seeds the RND draw of the session; shown in the RND button's tooltip.
    void setDrawSeed(std::uint64_t seed);

    // Green idle, yellow advised; each text colour reads at 4.5:1 or more on its background.
    inline static const QColor IDLE_STAKE{0x00, 0x80, 0x00};
    inline static const QColor IDLE_STAKE_TEXT{0xFF, 0xFF, 0xFF};
    inline static const QColor ADVISED_STAKE{0xFF, 0xFF, 0x00};
    inline static const QColor ADVISED_STAKE_TEXT{0x00, 0x00, 0x00};

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void Button1Click();
    void Button2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem7Click();
    void MenuItem8Click();
    void undoClick();
    void redoClick();
    void openClick();
    void saveClick();
    void exportClick();

  private:
    class SpinDisplay;

    // The window description: every control with its place, size, colours and start value.
    void createMenu();
    void createTableTab();
    void createKeys();
    void createCarnetTab();
    void createOptionsTab();
    void createChartTab();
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
    QLineEdit* stakeBox(std::int32_t selector) const;

    std::unique_ptr<veltrix::Table> table_;
    // The session's journal: none until startJournal().
    std::unique_ptr<veltrix::window::WindowJournal> journal_;
    veltrix::Amount PUNTA = 0;         // the stake being shown
    std::uint64_t savedRevision_ = 0;  // the session's log revision when last saved or opened
    bool quiet_ = false;               // no boxes while the session is replayed
    QString typed_;                    // digits typed for the next spin
    veltrix::StakeBoxes shownStakes_;  // what the stake boxes show

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    veltrix::window::BalanceChart* chart_ = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    veltrix::window::SessionListView* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    veltrix::window::SessionListView* Memo3 = nullptr;
    veltrix::window::SessionListView* Memo4 = nullptr;
    veltrix::window::SessionListView* Memo5 = nullptr;
    veltrix::window::SpinListModel* spinList_ = nullptr;
    std::array<veltrix::window::HistoryListModel*, veltrix::CHANCE_PAIRS> historyLists_{};
    std::array<QToolButton*, KEY_COUNT> SpeedButtons{};
    std::array<veltrix::window::FittedLineEdit*, veltrix::StakeBoxes::COUNT>
        stakeBoxes_{};  // Edit7..Edit12
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;  // the table maximum
    QSlider* TITrackBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* CheckGroup1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBoxAlertOnce = nullptr;
    QLabel* RidValue = nullptr;
    QLabel* TypedNumber = nullptr;
    veltrix::window::FittedLabel* AdvisedBets = nullptr;  // the advised bets and the net result
    QTableView* StringGrid1 = nullptr;
    veltrix::window::CarnetModel* carnet_ = nullptr;
    std::unique_ptr<veltrix::window::CarnetColumns> carnetColumns_;
    veltrix::window::FocusRing* focusRing_ = nullptr;
    QMenu* MenuItem1 = nullptr;
    QMenu* MenuItem6 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem8 = nullptr;
    QAction* MenuItemUndo = nullptr;
    QAction* MenuItemRedo = nullptr;
    QAction* MenuItemOpen = nullptr;
    QAction* MenuItemSave = nullptr;
    QAction* MenuItemExport = nullptr;
};
