#pragma once
// The RISK tab (TabSheet5): a study of whole sessions at the table, from the session's settings,
// on worker threads (risk_run.h). It shows the three ends of a session, the mean net result and
// the net result per unit staked, for the system's stakes and for each stake plan ticked under
// PLANS, as veltrix-replay --sessions prints them, and a histogram of the final net results.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/session_page.h"
#include "session_study.h"
#include "study_rules.h"

class QCheckBox;
class QPushButton;
class QTimer;

namespace veltrix::window {

class FittedLabel;
class FittedLineEdit;
class FittedProgressBar;
class PlanFiguresTable;
class RiskRun;
class StudyHistogram;

class RiskPage final : public SessionPage {
    Q_OBJECT

  public:
    // A page of `clientArea`, the tab widget, which holds it at `designedClientArea` at
    // scale 1 (page_scale.h).
    RiskPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table);

    void setTable(const Table* table) override;
    // The study's fields, "from here" and the plans ticked, as the last run left them.
    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

    // The seed the next study starts from, in the SEED field.
    void setSeed(std::uint64_t seed);
    bool running() const;
    // The latest finished study, none before one finished.
    const analysis::StudyResult* result() const { return result_.get(); }
    // The plans whose figures and outlines are shown: the latest study's, else those ticked.
    std::vector<analysis::StakePlan> shownPlans() const;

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
    void showHonesty(const analysis::StudyResult& study);
    void showPlans();
    // Each study field's box, by the field it holds.
    std::array<std::pair<FittedLineEdit*, analysis::StudyField>, analysis::STUDY_FIELDS>
    studyBoxes() const;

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
    PlanFiguresTable* figures_ = nullptr;    // RiskFigures, with the PLANS button
    StudyHistogram* histogram_ = nullptr;    // RiskHistogram
    FittedLabel* honesty_ = nullptr;         // RiskHonesty
    RiskRun* run_ = nullptr;
    QTimer* ticker_ = nullptr;  // the progress bar follows the run
    std::shared_ptr<const analysis::StudyResult> result_;
    std::uint64_t seedUsed_ = 0;  // the running or latest study's
};

}  // namespace veltrix::window
