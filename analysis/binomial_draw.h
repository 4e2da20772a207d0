#pragma once
// Binomial draws that are the same for a seed on every platform, for the Monte Carlo of the
// wheel tests. std::binomial_distribution is not: each standard library draws it its own way.
// The uniform source is mt19937_64, whose sequence the C++ standard fixes (as WheelDraw's), with
// the top 53 bits of each output made a double by hand. On it:
//   - inversion (a walk up the cumulative probabilities) while n·min(p, 1-p) < 30;
//   - BTPE otherwise: Kachitvichyanukul and Schmeiser, "Binomial random variate generation",
//     Communications of the ACM 31 (1988) 216-222; an exact acceptance-rejection method whose
//     cost does not grow with n.
// Both are exact up to rounding. They call std::log, std::exp and std::sqrt: sqrt is exact
// everywhere, and a last-bit difference in log or exp between C libraries could change a draw
// only when a uniform falls within that bit of an acceptance bound.

#include <cstdint>
#include <random>

namespace veltrix::analysis {

class UnitDraw {
  public:
    explicit UnitDraw(std::uint64_t seed) : generator_(seed) {}

    // Uniform on [0, 1), in steps of 2^-53.
    double next() { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 generator_;
};

// The largest n drawn: counts stay exact in a double.
inline constexpr std::uint64_t BINOMIAL_N_MAX = std::uint64_t{1} << 53;

// The number of successes in n trials of probability p. n <= BINOMIAL_N_MAX and p in [0, 1];
// throws std::invalid_argument otherwise.
std::uint64_t drawBinomial(UnitDraw& draw, std::uint64_t n, double p);

}  // namespace veltrix::analysis
