#pragma once
// The law beside the result: what a fair wheel gives on the bets the ledger of play counted.
// Every even-money bet loses 1/37 of its stake on average, whatever the progression. Each
// spin's net outcome is taken over the 37 pockets exactly: the bets of several pairs on one spin
// are not independent (a zero loses all of them, red and odd share numbers), so its variance is
// that of their sum, not the sum of theirs. Spins are independent, so a session, a week or any
// set of sessions sums the means and the variances.
//
// luck_z = (net - law mean) / law sd says how far a result lies from what a fair wheel gives, in
// standard deviations. A progression's results are skewed (many small wins, rare large losses),
// so a band drawn from the sd is a normal approximation.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "amounts.h"
#include "chance_family.h"
#include "play_ledger.h"

namespace veltrix::analysis {

struct PlayLaw {
    double mean = 0;      // = -turnover / 37
    double variance = 0;  // of the net outcome

    PlayLaw& operator+=(const PlayLaw& other) {
        mean += other.mean;
        variance += other.variance;
        return *this;
    }
};

// The law of one spin's counted bets; zero for a spin that counts none.
PlayLaw spinLaw(const PlayEntry& entry);

// What the HISTORY page, the statements and the archive show of a session or a period.
struct PlayFigures {
    std::int64_t sessions = 0;
    std::int64_t enteredSpins = 0;
    std::int64_t bets = 0;
    Amount turnover = 0;
    Amount net = 0;
    Amount largestStake = 0;
    std::array<std::int64_t, CHANCE_PAIRS> alerts{};
    double lawMeanNet = 0;
    double lawVariance = 0;

    double lawSd() const;
    // Empty when the law's sd is 0: no counted bet, nothing to compare.
    std::optional<double> luckZ() const;

    // Sums, the largest stake as the larger of the two.
    PlayFigures& operator+=(const PlayFigures& other);
};

// Adds one entry to `figures`.
void addPlayed(PlayFigures& figures, const PlayEntry& entry);
// The figures of one session's entries (sessions = 1).
PlayFigures playFigures(const std::vector<PlayEntry>& entries);

}  // namespace veltrix::analysis
