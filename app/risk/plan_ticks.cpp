/*
 * Keeps a checkable menu action for each stake plan but the system, and reads the list of plans to
 * run straight from the check marks. A toggle, by click or through setTicked, first renews the
 * tooltip and the accessible description and then emits changed, so a listener finds the button up
 * to date.
 */
#include "risk/plan_ticks.h"

#include <QAction>
#include <QMenu>

#include "controls/qt_strings.h"

namespace veltrix::window {

namespace analysis = veltrix::analysis;

QString planObjectWord(analysis::StakePlan plan) {
    QString word = latin1(analysis::planName(plan));
    word[0] = word[0].toUpper();
    return word;
}

PlanTicks::PlanTicks(QWidget* parent) : QToolButton(parent) {
    setText(tr("PLANS"));
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RiskPlansMenu"));
    ticks_.assign(analysis::STAKE_PLANS, nullptr);
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        // The system's slot stays null, which plans() and setTicked check for.
        if (plan == analysis::StakePlan::SYSTEM) continue;
        QAction* action = menu->addAction(latin1(analysis::planName(plan)));
        action->setObjectName(QStringLiteral("RiskTick") + planObjectWord(plan));
        action->setCheckable(true);
        // Ticked before the connection is made, so the starting state emits nothing. The
        // constructor therefore calls showTicked itself.
        action->setChecked(plan == analysis::StakePlan::FLAT);
        connect(action, &QAction::toggled, this, [this] {
            showTicked();
            emit changed();
        });
        ticks_[static_cast<std::size_t>(plan)] = action;
    }
    setMenu(menu);
    showTicked();
}

std::vector<analysis::StakePlan> PlanTicks::plans() const {
    // The system leads the list whatever is ticked, so it is never empty.
    std::vector<analysis::StakePlan> plans{analysis::StakePlan::SYSTEM};
    for (const analysis::StakePlan plan : analysis::ALL_PLANS) {
        const QAction* action = ticks_[static_cast<std::size_t>(plan)];
        if (action != nullptr && action->isChecked()) plans.push_back(plan);
    }
    return plans;
}

void PlanTicks::setTicked(analysis::StakePlan plan, bool ticked) {
    // Does nothing for the system, and emits nothing when the tick already stands as asked.
    if (QAction* action = tick(plan)) action->setChecked(ticked);
}

QAction* PlanTicks::tick(analysis::StakePlan plan) const {
    return ticks_[static_cast<std::size_t>(plan)];
}

// What a screen reader and the tooltip say: the plans the next study runs.
void PlanTicks::showTicked() {
    const std::vector<analysis::StakePlan> chosen = plans();
    const QString list = latin1(analysis::planListText(chosen));
    setToolTip(tr("The plans the next study runs beside the system: %1").arg(list));
    setAccessibleName(tr("stake plans"));
    setAccessibleDescription(toolTip());
}

}  // namespace veltrix::window
