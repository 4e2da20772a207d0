#include "obibase.h"

#include <cmath>

#include "amounts.h"

namespace veltrix {

std::int32_t BASE::GETPN(std::int32_t V) const {
    if (V >= 0) return 1;
    // PNX comes from a track bar that starts at 1; a ledger never given one divides by 1.
    const std::int32_t divisor = GETPNX() >= 1 ? GETPNX() : 1;
    const double quotient = -static_cast<double>(V) / divisor;
    // nearbyint rounds half to even under the default rounding mode, as the stake rule wants.
    return saturate(static_cast<std::int64_t>(std::nearbyint(quotient)) + 1);
}

}  // namespace veltrix
