#include "absence_yardstick.h"

#include <cmath>

#include "wheel_stats.h"

namespace veltrix::analysis {

namespace {

constexpr double MISS = static_cast<double>(POCKETS - 1) / static_cast<double>(POCKETS);

// P(every one of the 37 numbers comes within t spins), by inclusion and exclusion over the
// numbers missed. Used from t = 37 on, where the terms no longer cancel badly.
double everyNumberWithin(std::uint64_t t) {
    double sum = 0, choose = 1;
    for (std::size_t j = 0; j <= POCKETS; ++j) {
        const double left = 1 - static_cast<double>(j) / static_cast<double>(POCKETS);
        const double term = choose * std::pow(left, static_cast<double>(t));
        sum += j % 2 == 0 ? term : -term;
        choose = choose * static_cast<double>(POCKETS - j) / static_cast<double>(j + 1);
    }
    return sum;
}

}  // namespace

std::uint64_t currentAbsenceYardstick(std::uint64_t spins, double share) {
    // Every current absence is at most a when every number came in the last a + 1 spins.
    for (std::uint64_t a = POCKETS - 1; a < spins; ++a)
        if (everyNumberWithin(a + 1) >= share) return a;
    return spins;
}

std::uint64_t longestAbsenceYardstick(std::uint64_t spins, double share) {
    // Stretches of L or more spins without a given number start at the first spin, or after
    // one of its hits: 37·q^L·(1 + (n - L)/37) of them expected over the 37 numbers, taken as
    // Poisson. The longest absence is at most a when none of a + 1 spins is expected.
    const double n = static_cast<double>(spins);
    for (std::uint64_t a = 0; a < spins; ++a) {
        const double length = static_cast<double>(a + 1);
        const double stretches =
            std::pow(MISS, length) * (static_cast<double>(POCKETS) + n - length);
        if (std::exp(-stretches) >= share) return a;
    }
    return spins;
}

}  // namespace veltrix::analysis
