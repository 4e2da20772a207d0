#pragma once
// The table tab (TabSheet1): the felt with the spin list and the 37 number keys, the even-money
// band and its six stake boxes, RND and how many spins it draws, the "Rid. Progressione" track
// bar, the number being typed, and the line of advised bets and net result under the felt. It
// shows what the session advises and hands every spin and setting to the window, which plays
// them on the session: no bet is decided here.

#include <QString>

#include <array>
#include <cstdint>

#include "advice.h"
#include "controls/session_page.h"
#include "money.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace veltrix::window {

class FittedLabel;
class FittedLineEdit;
class SessionListView;
class SpinListModel;

class TablePage final : public SessionPage {
    Q_OBJECT

  public:
    static constexpr int KEY_COUNT = 37;  // SpeedButton1..36 enter 1..36, SpeedButton37 zero

    // A page of `clientArea`, the tab widget, which holds it at `designedClientArea` at
    // scale 1 (page_scale.h).
    TablePage(QWidget* clientArea, const QSize& designedClientArea, const Table& table);

    void setTable(const Table* table) override;
    void spinAdded(const CarnetRow& row) override;
    void sessionShown(bool sameSession) override;
    void settingsShown(const TableSettings& settings) override;
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

    // The stake boxes: all idle ("0" on green), or one lit with `stake` (on yellow). The line
    // under the felt follows them.
    void showIdleStakes();
    void showAdvisedStake(std::int32_t selector, Amount stake);
    // The line under the felt anew: the bets shown, and the session's figures as the window
    // last handed them.
    void showAdvisedBets();
    // What a unit is worth, shown beside the amounts of the line (unset: units alone). The
    // stake boxes keep units.
    void setMoney(const analysis::Money& money);
    // The session's time, turnover, net result and the fair wheel's cost: `shown` on the line,
    // `whole` in its tooltip and its accessible description.
    void setPlayLine(const QString& shown, const QString& whole);
    // Advice held back by the guard: every box idle ("0", "no bet"), the line saying why.
    void showWithheld(const QString& why);
    bool withholding() const { return !withheld_.isEmpty(); }
    const veltrix::StakeBoxes& shownStakes() const { return shownStakes_; }

    // A key typed at the table: digits, Backspace, Escape, Return. True when it was taken.
    bool typeKey(int key);
    bool hasTypedDigits() const { return !typed_.isEmpty(); }
    QString typedDigits() const { return typed_; }
    // Forgets the digits typed so far, and any word on a number refused.
    void clearTyped();
    // Enters the digits typed so far as a spin, or says why the number is refused.
    void enterTyped();
    // The box of spins RND draws, which hands the focus back to the felt on Return.
    bool isRndCount(const QWidget* box) const;
    int rndCount() const;
    // The felt, where typed numbers go.
    QWidget* felt() const;
    // RND's tooltip: the seed of the session's draws.
    void showDrawSeed();

  signals:
    void spinChosen(std::int32_t number);  // a number key, or a number typed
    void rndClicked();
    void ridChosen(int rid);

  private:
    void createKeys();
    void createFeltControls();
    void createStakeBoxes();
    void createTestControls();
    void createAdvisedBets();
    void nameControls();
    void appendTestLine();  // Button1: the latest spin's column and dozen into Memo2
    void setTypedText(const QString& text);
    void updateRidValue();

    const Table* table_;
    QString typed_;                    // digits typed for the next spin
    veltrix::StakeBoxes shownStakes_;  // what the stake boxes show
    analysis::Money money_;            // what a unit is worth, for the line
    QString withheld_;                 // why the guard holds advice back; empty when it does not
    QString playLine_;
    QString playLineWhole_;

    QFrame* felt_ = nullptr;               // Panel1: the table, keys and RND
    QFrame* outsideBand_ = nullptr;        // Panel2: 1/18, EVEN, ODD, 19/36
    SessionListView* spinList_ = nullptr;  // Memo1
    SpinListModel* spinListModel_ = nullptr;
    QPlainTextEdit* testLines_ = nullptr;                          // Memo2, never shown
    QPushButton* testButton_ = nullptr;                            // Button1, never shown
    std::array<QToolButton*, KEY_COUNT> numberKeys_{};             // SpeedButton1..SpeedButton37
    std::array<FittedLineEdit*, StakeBoxes::COUNT> stakeBoxes_{};  // Edit7..Edit12
    QSpinBox* rndCountBox_ = nullptr;     // SpinEdit1: how many spins RND draws
    QPushButton* rndButton_ = nullptr;    // Button2
    QSlider* ridTrackBar_ = nullptr;      // TITrackBar1: "Rid. Progressione"
    QLabel* ridValue_ = nullptr;          // RidValue
    QLabel* typedNumber_ = nullptr;       // TypedNumber
    FittedLabel* advisedBets_ = nullptr;  // AdvisedBets: bets and net result
};

}  // namespace veltrix::window
