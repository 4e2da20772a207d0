#include "stake_plans.h"

#include <algorithm>

namespace veltrix::analysis {

namespace {

constexpr std::array<std::string_view, STAKE_PLANS> PLAN_NAMES{
    "system",     "flat",   "martingale", "dalembert", "fibonacci",
    "labouchere", "paroli", "oscar",      "1326"};

// Far past any stake a bankroll of at most 2^40 units can cover, and short of overflowing a
// doubling: the state goes on from the plan's own stake, which the table maximum does not cap.
constexpr Amount MARTINGALE_CEILING = Amount{1} << 62;

// F(1) .. F(91), the last below 2^63: a run of losses longer than that is beyond any bankroll.
constexpr auto FIBONACCI = [] {
    std::array<Amount, 91> numbers{};
    numbers[0] = numbers[1] = 1;
    for (std::size_t i = 2; i < numbers.size(); ++i) numbers[i] = numbers[i - 1] + numbers[i - 2];
    return numbers;
}();

constexpr std::array<Amount, 3> PAROLI{1, 2, 4};
constexpr std::array<Amount, 4> ONE_THREE_TWO_SIX{1, 3, 2, 6};
constexpr std::array<Amount, 4> LABOUCHERE_LINE{1, 2, 3, 4};

}  // namespace

std::string_view planName(StakePlan plan) {
    return PLAN_NAMES[static_cast<std::size_t>(plan)];
}

std::optional<StakePlan> planNamed(std::string_view name) {
    // In any case of ASCII letters, as every other word of the command line.
    const auto sameLetters = [name](std::string_view plan) {
        return std::ranges::equal(name, plan, [](char typed, char lower) {
            return (typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed) ==
                   lower;
        });
    };
    const auto at = std::ranges::find_if(PLAN_NAMES, sameLetters);
    if (at == PLAN_NAMES.end()) return std::nullopt;
    return static_cast<StakePlan>(at - PLAN_NAMES.begin());
}

std::optional<std::string> checkPlans(std::span<const StakePlan> plans) {
    if (plans.empty()) return "no plan given; name one or more of " + planListText(ALL_PLANS);
    for (auto at = plans.begin(); at != plans.end(); ++at) {
        if (std::find(plans.begin(), at, *at) != at)
            return "\"" + std::string(planName(*at)) + "\" is named twice";
    }
    return std::nullopt;
}

std::variant<std::vector<StakePlan>, std::string> parsePlanList(std::string_view list) {
    std::vector<StakePlan> plans;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const std::optional<StakePlan> plan = planNamed(word);
        if (!plan) {
            return "\"" + std::string(word) + "\" is not a plan; name one or more of " +
                   planListText(ALL_PLANS);
        }
        plans.push_back(*plan);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
        if (list.empty()) return std::string("the list ends in a comma");
    }
    if (std::optional<std::string> problem = checkPlans(plans)) return std::move(*problem);
    return plans;
}

std::string planListText(std::span<const StakePlan> plans) {
    std::string text;
    for (const StakePlan plan : plans) {
        if (!text.empty()) text += ',';
        text += planName(plan);
    }
    return text;
}

void MartingaleStake::lost(Amount) {
    unit = std::min(unit * 2, MARTINGALE_CEILING);
}

Amount FibonacciStake::stake() const {
    return FIBONACCI[step];
}

void FibonacciStake::lost(Amount) {
    if (step + 1U < FIBONACCI.size()) ++step;
}

LabouchereStake::LabouchereStake() {
    startLine();
}

void LabouchereStake::startLine() {
    line_.assign(LABOUCHERE_LINE.begin(), LABOUCHERE_LINE.end());
    first_ = 0;
}

Amount LabouchereStake::stake() const {
    const std::size_t left = line_.size() - first_;
    return left == 1 ? line_.back() : line_[first_] + line_.back();
}

void LabouchereStake::won(Amount placed) {
    if (placed >= stake()) {
        // The first and the last crossed out, or the only one.
        if (line_.size() - first_ > 1) line_.pop_back();
        ++first_;
    } else {
        // A stake the table maximum capped: what it won comes off the line from its end.
        Amount still = placed;
        while (still > 0 && line_.size() > first_) {
            if (line_.back() <= still) {
                still -= line_.back();
                line_.pop_back();
            } else {
                line_.back() -= still;
                still = 0;
            }
        }
    }
    if (line_.size() == first_) startLine();
}

void LabouchereStake::lost(Amount placed) {
    // The numbers crossed out at the front are dropped once they are half the line, so a long
    // session's line does not grow without bound in memory.
    if (first_ > 0 && first_ * 2 >= line_.size()) {
        line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    line_.push_back(placed);
}

void OscarStake::won(Amount) {
    series += unit;
    if (series >= 1) {
        series = 0;
        unit = 1;
        return;
    }
    unit = std::min(unit + 1, 1 - series);
}

PairStake startingStake(StakePlan plan) {
    switch (plan) {
        case StakePlan::MARTINGALE:
            return MartingaleStake{};
        case StakePlan::DALEMBERT:
            return DalembertStake{};
        case StakePlan::FIBONACCI:
            return FibonacciStake{};
        case StakePlan::LABOUCHERE:
            return LabouchereStake{};
        case StakePlan::PAROLI:
            return WinSequenceStake{PAROLI, 0};
        case StakePlan::OSCAR:
            return OscarStake{};
        case StakePlan::ONE_THREE_TWO_SIX:
            return WinSequenceStake{ONE_THREE_TWO_SIX, 0};
        case StakePlan::SYSTEM:
        case StakePlan::FLAT:
            break;
    }
    return FlatStake{};
}

}  // namespace veltrix::analysis
