#include "obibase.h"

#include <limits>

namespace veltrix {

Amount BASE::GETPN(Amount V) const {
    if (V >= 0) return 1;
    // PNX comes from a track bar that starts at 1; a ledger never given one divides by 1.
    const auto divisor = static_cast<std::uint64_t>(GETPNX() >= 1 ? GETPNX() : 1);
    // The deficit as an unsigned magnitude, so that even INT64_MIN has one.
    const std::uint64_t deficit = 0U - static_cast<std::uint64_t>(V);
    std::uint64_t quotient = deficit / divisor;
    const std::uint64_t remainder = deficit % divisor;
    // Half to even: up when past the half, or at the half when the quotient is odd.
    const std::uint64_t twice = 2 * remainder;  // remainder < divisor < 2^31: no wrap
    if (twice > divisor || (twice == divisor && (quotient & 1U) != 0)) ++quotient;
    constexpr auto LARGEST = static_cast<std::uint64_t>(std::numeric_limits<Amount>::max());
    return quotient >= LARGEST ? std::numeric_limits<Amount>::max()
                               : static_cast<Amount>(quotient + 1);
}

}  // namespace veltrix
