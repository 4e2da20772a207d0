#pragma once
// The RISK tab's PLANS button: a menu of the stake plans to study beside the system, each a
// tick. The system always runs; flat is ticked to start with, as veltrix-replay's default.

#include <QToolButton>

#include <vector>

#include "stake_plans.h"

class QAction;

namespace veltrix::window {

class PlanTicks final : public QToolButton {
    Q_OBJECT

  public:
    explicit PlanTicks(QWidget* parent = nullptr);

    // The system, then the ticked plans in the order veltrix-replay lists them.
    std::vector<analysis::StakePlan> plans() const;
    void setTicked(analysis::StakePlan plan, bool ticked);
    // The tick of a plan other than the system, named RiskTick<Plan> (RiskTickMartingale, ...).
    QAction* tick(analysis::StakePlan plan) const;

  signals:
    void changed();

  private:
    void showTicked();
    std::vector<QAction*> ticks_;  // by plan, the system's none
};

// "System", "Flat", "Martingale", ..., "1326": a plan's word as it ends its controls' names.
QString planObjectWord(analysis::StakePlan plan);

}  // namespace veltrix::window
