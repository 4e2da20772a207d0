// What a plan's sessions add up to, and the statistics of a row of the study's table.

#include <algorithm>
#include <cmath>

#include "session_study.h"

namespace veltrix::analysis {

// The Wilson score interval keeps a width even when x is 0 or n, where p * (1 - p) vanishes. With
// x = 0, n = 10 and z = 2, centre and half are both 0.2 / 1.4, which gives 0 to about 0.286.
Proportion wilsonInterval(std::uint64_t x, std::uint64_t n, double z) {
    if (n == 0) return {};
    const double count = static_cast<double>(n);
    const double p = static_cast<double>(x) / count;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * count)) / (1 + z2 / count);
    const double half =
        z / (1 + z2 / count) * std::sqrt(p * (1 - p) / count + z2 / (4 * count * count));
    // Rounding must not push a bound past 0 or 1.
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// `sorted` must be ascending. Adding 99 rounds the rank up: of 10 values, 5 percent gives 149 /
// 100 = 1, the first, and 95 percent gives 1049 / 100 = 10, the last. The clamps keep 0 percent on
// the first value and anything over 100 on the last.
Amount nearestRank(std::span<const Amount> sorted, std::uint32_t percent) {
    if (sorted.empty()) return 0;
    const std::uint64_t n = sorted.size();
    const std::uint64_t rank = std::max<std::uint64_t>(1, (percent * n + 99) / 100);
    return sorted[std::min(rank, n) - 1];
}

void PlanStudy::add(const PlanOutcome& outcome) {
    ++ends_[static_cast<std::size_t>(outcome.end)];
    spins_ += outcome.spins;
    netSum_ += outcome.net;
    turnoverSum_ += outcome.turnover;
    drawdownSum_ += outcome.drawdown;
    largestStake_ = std::max(largestStake_, outcome.largestStake);
    nets_.push_back(outcome.net);
    drawdowns_.push_back(outcome.drawdown);
}

// `later` must hold the sessions that follow these. The nets are appended, and figures() sums
// their squares in that order, so merging in another order could change the last digits through
// rounding.
void PlanStudy::merge(const PlanStudy& later) {
    for (std::size_t end = 0; end < ends_.size(); ++end) ends_[end] += later.ends_[end];
    spins_ += later.spins_;
    netSum_ += later.netSum_;
    turnoverSum_ += later.turnoverSum_;
    drawdownSum_ += later.drawdownSum_;
    largestStake_ = std::max(largestStake_, later.largestStake_);
    nets_.insert(nets_.end(), later.nets_.begin(), later.nets_.end());
    drawdowns_.insert(drawdowns_.end(), later.drawdowns_.begin(), later.drawdowns_.end());
}

// `sessions` is the total expected, not the number still to come.
void PlanStudy::reserve(std::size_t sessions) {
    nets_.reserve(sessions);
    drawdowns_.reserve(sessions);
}

namespace {

// The percentiles of `values`, sorted on a copy.
std::array<Amount, 3> percentiles(const std::vector<Amount>& values,
                                  std::array<std::uint32_t, 3> percents) {
    // The caller's vector has to stay in session order, which the sum of squares in figures()
    // relies on.
    std::vector<Amount> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    return {nearestRank(sorted, percents[0]), nearestRank(sorted, percents[1]),
            nearestRank(sorted, percents[2])};
}

}  // namespace

PlanFigures PlanStudy::figures() const {
    PlanFigures f;
    f.sessions = sessions();
    f.goal = ended(SessionEnd::GOAL);
    f.ruin = ended(SessionEnd::RUIN);
    f.time = ended(SessionEnd::TIME);
    f.largestStake = largestStake_;
    // The counts are already set; everything below divides by the number of sessions.
    if (f.sessions == 0) return f;
    const double n = static_cast<double>(f.sessions);
    f.pGoal = wilsonInterval(f.goal, f.sessions);
    f.pRuin = wilsonInterval(f.ruin, f.sessions);
    f.pTime = wilsonInterval(f.time, f.sessions);

    // The spread around the exact mean, summed in the order of the sessions: the same on any
    // number of threads.
    const long double mean = static_cast<long double>(netSum_) / f.sessions;
    long double squares = 0;
    for (const Amount net : nets_) {
        const long double d = static_cast<long double>(net) - mean;
        squares += d * d;
    }
    f.meanNet = static_cast<double>(mean);
    // The standard error of the mean, from the sample variance over n - 1. Nets of -10 and 10 give
    // squares of 200, a variance of 200 and an error of 10, so half is 10 * STUDY_Z. A single
    // session has no spread, and its interval shrinks to the mean.
    const double half =
        f.sessions > 1 ? STUDY_Z * std::sqrt(static_cast<double>(squares / (f.sessions - 1)) / n)
                       : 0.0;
    f.meanNetLow = f.meanNet - half;
    f.meanNetHigh = f.meanNet + half;

    const std::array<Amount, 3> nets = percentiles(nets_, {5, 50, 95});
    f.netP05 = nets[0];
    f.netMedian = nets[1];
    f.netP95 = nets[2];
    f.drawdownP95 = percentiles(drawdowns_, {95, 95, 95})[0];

    f.meanSpins = static_cast<double>(spins_) / n;
    f.meanTurnover = static_cast<double>(static_cast<long double>(turnoverSum_) / f.sessions);
    // The expected loss is a 37th of what was staked: a mean turnover of 370 gives -10. lawWarning
    // compares this with meanNetLow.
    f.lawMeanNet = static_cast<double>(-static_cast<long double>(turnoverSum_) / f.sessions / 37);
    f.meanDrawdown = static_cast<double>(static_cast<long double>(drawdownSum_) / f.sessions);
    // With nothing staked the percentage stays unset, and the rows show an empty cell or a dash.
    if (turnoverSum_ != 0) {
        f.netPercent = static_cast<double>(100.0L * static_cast<long double>(netSum_) /
                                           static_cast<long double>(turnoverSum_));
    }
    return f;
}

HistogramBins histogramBins(Amount low, Amount high, std::size_t most) {
    HistogramBins bins;
    bins.low = low;
    if (high < low || most == 0) return bins;
    // Every value low..high in a bin: a span of `high - low + 1` units over at most `most` bins.
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    // Both divisions round up. For 0..10 in at most 4 bins, span is 11, width 3 and count 4; for
    // 0..8, width is again 3 but 3 bins are enough.
    const std::uint64_t width = (span + most - 1) / most;
    bins.width = static_cast<Amount>(width);
    bins.count = static_cast<std::size_t>((span + width - 1) / width);
    return bins;
}

std::vector<std::uint64_t> histogramCounts(const HistogramBins& bins,
                                           std::span<const Amount> values) {
    std::vector<std::uint64_t> counts(bins.count, 0);
    for (const Amount value : values) {
        // Skipped before the cast, which would turn a negative difference into a huge bin number.
        if (value < bins.low) continue;
        const auto bin =
            static_cast<std::uint64_t>(value - bins.low) / static_cast<std::uint64_t>(bins.width);
        // Values past the last bin are dropped, so the counts can add up to less than the number
        // of values. The last bin may reach beyond `high`: for 0..10 in bins of 3 it also takes an
        // 11.
        if (bin < counts.size()) ++counts[bin];
    }
    return counts;
}

}  // namespace veltrix::analysis
