#pragma once
// The RISK tab (TabSheet5): a study of whole sessions at the table, from the session's settings,
// on worker threads (risk_run.h). It shows the three ends of a session, the mean net result and
// the net result per unit staked, each for the system's stakes and for flat stakes, as
// veltrix-replay --sessions prints them, and a histogram of the final net results.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/session_page.h"
#include "session_study.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace veltrix::window {

class FittedLabel;
class FittedLineEdit;
class FittedProgressBar;
class PlanTicks;
class RiskRun;
class StudyHistogram;

class RiskPage final : public SessionPage {
    Q_OBJECT

  public:
    // The figures of each stake plan: goal, ruin, time, mean net, net/turnover.
    static constexpr std::size_t FIGURE_ROWS = 5;

    // A page of `clientArea`, the tab widget, which holds it at `designedClientArea` at
    // scale 1 (page_scale.h).
    RiskPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table);

    void setTable(const Table* table) override;
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

    // The seed the next study starts from, in the SEED field.
    void setSeed(std::uint64_t seed);
    bool running() const;
    // The latest finished study, none before one finished.
    const analysis::StudyResult* result() const { return result_.get(); }
    // The plan whose figures and outline are shown beside the system's; none when the system
    // runs alone.
    std::optional<analysis::StakePlan> beside() const { return beside_; }

  signals:
    // Something the player must read: a refused field, a failed study.
    void problem(const QString& text);

  private:
    void createFields();
    void createFigures();
    void nameControls();
    void runClick();
    void showRunning(bool running);
    void showProgress();
    void showResult(std::shared_ptr<const analysis::StudyResult> result, const QString& error);
    void showFigures(const analysis::StudyResult& study);
    void showHonesty(const analysis::StudyResult& study);
    // The plans that can be shown beside the system: the latest study's, else the ticked ones.
    std::vector<analysis::StakePlan> besidePlans() const;
    void stepBeside(int step);
    void showBeside();

    const Table* table_;
    FittedLineEdit* bankrollBox_ = nullptr;  // RiskBankroll
    FittedLineEdit* goalBox_ = nullptr;      // RiskGoal
    FittedLineEdit* spinsBox_ = nullptr;     // RiskSpins
    FittedLineEdit* sessionsBox_ = nullptr;  // RiskSessions
    FittedLineEdit* seedBox_ = nullptr;      // RiskSeed: empty draws one
    QCheckBox* fromHereBox_ = nullptr;       // RiskFromHere
    QPushButton* runButton_ = nullptr;       // RiskRun
    QPushButton* cancelButton_ = nullptr;    // RiskCancel
    FittedProgressBar* progress_ = nullptr;  // RiskProgress
    PlanTicks* ticks_ = nullptr;             // RiskPlans
    QToolButton* backButton_ = nullptr;      // RiskPlanBack: the plan before, beside the system
    QToolButton* nextButton_ = nullptr;      // RiskPlanNext
    QLabel* besideHeading_ = nullptr;        // RiskPlan2
    // RiskGoalSystem, RiskGoalFlat, RiskGoalMartingale, .., RiskPercent1326: by plan, then row.
    std::array<std::array<FittedLabel*, FIGURE_ROWS>, analysis::STAKE_PLANS> figures_{};
    std::optional<analysis::StakePlan> beside_ = analysis::StakePlan::FLAT;
    StudyHistogram* histogram_ = nullptr;  // RiskHistogram
    FittedLabel* honesty_ = nullptr;       // RiskHonesty
    RiskRun* run_ = nullptr;
    QTimer* ticker_ = nullptr;  // the progress bar follows the run
    std::shared_ptr<const analysis::StudyResult> result_;
    std::uint64_t seedUsed_ = 0;  // the running or latest study's
};

}  // namespace veltrix::window
