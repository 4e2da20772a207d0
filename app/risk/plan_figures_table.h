#pragma once
// The RISK tab's table of figures: a row per stake plan shown, the system first, with its goal,
// ruin and time shares, its mean net result and its net result per unit staked, as
// veltrix-replay --sessions prints them. Each plan's name is in its histogram colour: the names
// are the histogram's legend. The PLANS button heads the names.
//
// The rows share the table's height, so its layout follows the plans shown: where a row has
// room for three lines and every interval's ends read whole, each share and the mean carry their
// 95 % interval under them; otherwise a cell shows the figure, and its tooltip and accessible
// name the interval. Every cell is set in one type size, the largest at which the widest cell of
// each column fits.

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

#include "session_study.h"

namespace veltrix::window {

class FittedLabel;
class PlanTicks;

class PlanFiguresTable final : public QWidget {
    Q_OBJECT

  public:
    // Goal, ruin, time, mean net, net/turnover.
    static constexpr std::size_t FIGURES = 5;
    // The table's size at scale 1; it grows and shrinks with the page by one factor.
    static constexpr int DESIGNED_WIDTH = 295;
    static constexpr int DESIGNED_HEIGHT = 145;

    explicit PlanFiguresTable(QWidget* parent = nullptr);

    PlanTicks* ticks() const { return ticks_; }
    // The rows shown, the system first.
    void setPlans(const std::vector<analysis::StakePlan>& plans);
    const std::vector<analysis::StakePlan>& plans() const { return plans_; }
    // The study's figures for each plan it ran; "-" for the rest and before any study.
    void showStudy(const analysis::StudyResult* study);

    // The figures greyed while a new study runs, the PLANS button still at hand.
    void setFiguresEnabled(bool enabled);

    // Risk<Figure><Plan>: RiskGoalSystem, ..., RiskPercent1326.
    FittedLabel* cell(analysis::StakePlan plan, std::size_t figure) const;
    // Whether the shown rows carry the intervals under their figures.
    bool showsIntervals() const { return intervals_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut();

    PlanTicks* ticks_ = nullptr;                               // RiskPlans
    std::array<FittedLabel*, FIGURES> headings_{};             // RiskGoalLabel, ..
    std::array<FittedLabel*, analysis::STAKE_PLANS> names_{};  // RiskName<Plan>
    std::array<std::array<FittedLabel*, FIGURES>, analysis::STAKE_PLANS> cells_{};
    // Each cell's lines with its interval: the figure first.
    std::array<std::array<QStringList, FIGURES>, analysis::STAKE_PLANS> lines_{};
    std::vector<analysis::StakePlan> plans_;
    bool intervals_ = false;
};

}  // namespace veltrix::window
