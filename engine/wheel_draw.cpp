#include "wheel_draw.h"

#include <chrono>
#include <limits>

#include "rout.h"

namespace veltrix {

namespace {

constexpr std::uint64_t WHEEL_NUMBERS = WHEEL_MAX + 1;
// The largest multiple of 37 not above 2^64: draws at or past it would favour low numbers.
constexpr std::uint64_t ACCEPT_BELOW =
    std::numeric_limits<std::uint64_t>::max() -
    (std::numeric_limits<std::uint64_t>::max() % WHEEL_NUMBERS + 1) % WHEEL_NUMBERS + 1;
static_assert(ACCEPT_BELOW % WHEEL_NUMBERS == 0 && ACCEPT_BELOW > WHEEL_NUMBERS);

// splitmix64's finaliser: spreads the few changing bits of a clock reading over the seed.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

std::int32_t WheelDraw::next() {
    if (!generator_) generator_.emplace(seed_);
    std::mt19937_64& generator = *generator_;
    std::uint64_t draw = generator();
    while (draw >= ACCEPT_BELOW) draw = generator();
    return static_cast<std::int32_t>(draw % WHEEL_NUMBERS);
}

std::uint64_t clockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return mix(static_cast<std::uint64_t>(wall) ^ mix(static_cast<std::uint64_t>(steady)));
}

}  // namespace veltrix
