/*
 * Computes what a fair wheel gives on the bets of each spin and gathers it beside the real
 * results. Each ledger entry adds its counts, amounts and alerts, plus the exact mean and variance
 * of its spin, to a running set of figures. Sets of figures can then be summed, and the deviation
 * of the net result from the law is worked out from the sums on request.
 */
#include "play_law.h"

#include <algorithm>
#include <cmath>

#include "rout.h"

namespace veltrix::analysis {

namespace {

// Exact sums over the pockets: a spin's outcome reaches 3 * 2^30, its square 2^63 and more.
__extension__ using Wide = __int128;

constexpr std::int64_t POCKETS = WHEEL_MAX + 1;

}  // namespace

// For one bet of 10, 18 pockets give +10 and 19 give -10: the sum is -10 and the squares 3700, so
// the mean is -10/37 and the variance (37 * 3700 - 100) / 1369, about 99.93.
PlayLaw spinLaw(const PlayEntry& entry) {
    if (entry.bets() == 0) return {};
    Wide sum = 0;
    Wide sumOfSquares = 0;
    for (std::int32_t pocket = 0; pocket <= WHEEL_MAX; ++pocket) {
        const NumberLabels labels = numberLabels(pocket);  // all 0 for zero: every bet loses
        Wide outcome = 0;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            if (!entry.counted(pair)) continue;
            const char letter = labels[static_cast<std::size_t>(CHANCE_FAMILY[pair].history)];
            // The pairs are netted within the pocket before squaring, which is what carries their
            // dependence into the variance.
            outcome += letter == entry.side[pair] ? entry.stake[pair] : -Wide{entry.stake[pair]};
        }
        sum += outcome;
        sumOfSquares += outcome * outcome;
    }
    // Var = E[X^2] - E[X]^2 = (37 * sum X^2 - (sum X)^2) / 37^2, exact up to the division.
    const Wide numerator = POCKETS * sumOfSquares - sum * sum;
    return {static_cast<double>(sum) / POCKETS,
            static_cast<double>(numerator) / static_cast<double>(POCKETS * POCKETS)};
}

double PlayFigures::lawSd() const {
    // The clamp keeps a negative variance from turning into NaN.
    return std::sqrt(std::max(lawVariance, 0.0));
}

std::optional<double> PlayFigures::luckZ() const {
    const double sd = lawSd();
    if (sd <= 0) return std::nullopt;
    return (static_cast<double>(net) - lawMeanNet) / sd;
}

PlayFigures& PlayFigures::operator+=(const PlayFigures& other) {
    sessions += other.sessions;
    enteredSpins += other.enteredSpins;
    bets += other.bets;
    turnover = addAmount(turnover, other.turnover);
    net = addAmount(net, other.net);
    largestStake = std::max(largestStake, other.largestStake);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) alerts[pair] += other.alerts[pair];
    // Variances add where standard deviations would not: 9 and 16 give 25, an sd of 5, not 3 + 4.
    lawMeanNet += other.lawMeanNet;
    lawVariance += other.lawVariance;
    return *this;
}

// Leaves `sessions` alone, since an entry is one spin; the caller sets that count.
void addPlayed(PlayFigures& figures, const PlayEntry& entry) {
    if (entry.source == SpinSource::ENTERED) ++figures.enteredSpins;
    figures.bets += entry.bets();
    figures.turnover = addAmount(figures.turnover, entry.turnover());
    figures.net = addAmount(figures.net, entry.net());
    figures.largestStake = std::max(figures.largestStake, entry.largestStake());
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        // Bit `pair` of the mask stands for that pair: a mask of 5 counts for pairs 0 and 2.
        if ((entry.alerts & (1U << pair)) != 0) ++figures.alerts[pair];
    }
    const PlayLaw law = spinLaw(entry);
    figures.lawMeanNet += law.mean;
    figures.lawVariance += law.variance;
}

PlayFigures playFigures(const std::vector<PlayEntry>& entries) {
    PlayFigures figures;
    // Set before the loop, so a session without entries still counts as one.
    figures.sessions = 1;
    for (const PlayEntry& entry : entries) addPlayed(figures, entry);
    return figures;
}

}  // namespace veltrix::analysis
