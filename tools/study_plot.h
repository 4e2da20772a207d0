#pragma once
// The charts of --sessions --plot. For one setting: the histogram of final net results, system
// and flat overlaid, and the three outcome shares of each plan as a bar. Under --sweep: the
// outcome shares of every setting, a bar per setting and plan.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session_study.h"

namespace veltrix::replay {

using analysis::PlanFigures;
// The plans a chart draws: system and flat, which every setting runs.
inline constexpr std::size_t PLOTTED_PLANS = analysis::DEFAULT_PLANS.size();
using analysis::SweepSetting;

// What the title says of a study.
struct StudyTitle {
    std::uint64_t sessions = 0;
    analysis::SessionRules rules;
    bool random = true;
};

struct SettingShares {
    SweepSetting setting;
    std::array<PlanFigures, PLOTTED_PLANS> figures;  // by DEFAULT_PLANS
};

std::string studyPlotSvg(const StudyTitle& title, const analysis::StudyResult& result);
std::string studySweepPlotSvg(const StudyTitle& title, const std::vector<SettingShares>& shares);

}  // namespace veltrix::replay
