#pragma once
// The "RND" draw of the window and of veltrix-replay: spins drawn uniformly from 0 to 36. A seed
// gives the same spins on every machine and build, so a seeded run can be pinned by a test: the
// mt19937_64 sequence is fixed by the C++ standard, and the reduction to 37 values is done
// here by rejection (std::uniform_int_distribution's algorithm differs between libraries).

#include <cstdint>
#include <optional>
#include <random>

namespace veltrix {

class WheelDraw {
  public:
    explicit WheelDraw(std::uint64_t seed) : seed_(seed) {}

    // The next spin, 0..36, each with probability 1/37.
    std::int32_t next();

  private:
    // Seeded at the first draw: seeding fills 312 words (some 2,800 instructions), and the
    // table a study copies for each session never draws.
    std::uint64_t seed_;
    std::optional<std::mt19937_64> generator_;
};

// A seed taken from the clock, for runs given none.
std::uint64_t clockSeed();

}  // namespace veltrix
