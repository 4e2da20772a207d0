#pragma once
// The charts of --sessions --plot. For one setting: the histogram of final net results, system
// and flat overlaid (those of them the study ran), and the three outcome shares of each plan as
// a bar. Under --sweep: the outcome shares of every setting, a bar per setting and plan.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "session_study.h"

namespace veltrix::replay {

using analysis::PlanFigures;
using analysis::StakePlan;
using analysis::SweepSetting;

// The plans a chart can draw: system and flat, which every setting runs.
constexpr bool isPlottedPlan(StakePlan plan) {
    return std::ranges::find(analysis::DEFAULT_PLANS, plan) != analysis::DEFAULT_PLANS.end();
}
// Those of `plans` a chart draws, in their order.
std::vector<StakePlan> plottedPlans(std::span<const StakePlan> plans);

// What the title says of a study.
struct StudyTitle {
    std::uint64_t sessions = 0;
    analysis::SessionRules rules;
    bool random = true;
};

struct SettingShares {
    SweepSetting setting;
    std::vector<PlanFigures> figures;  // by the plotted plans, in their order
};

// The chart of one setting: the plotted plans of the result that were run.
std::string studyPlotSvg(const StudyTitle& title, const analysis::StudyResult& result);
// The chart of a sweep: a bar for each setting and each of `plans` (plotted plans).
std::string studySweepPlotSvg(const StudyTitle& title, std::span<const StakePlan> plans,
                              const std::vector<SettingShares>& shares);

}  // namespace veltrix::replay
