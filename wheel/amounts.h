#pragma once
// Betting amounts are 32-bit signed units. Every arithmetic step on them saturates at the
// 32-bit bounds instead of overflowing, so an absurdly long losing run pins a balance at its
// limit rather than wrapping it into a fake gain.

#include <cstdint>
#include <limits>

namespace veltrix {

inline constexpr std::int32_t AMOUNT_MAX = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t AMOUNT_MIN = std::numeric_limits<std::int32_t>::min();

constexpr std::int32_t saturate(std::int64_t v) {
    if (v > AMOUNT_MAX) return AMOUNT_MAX;
    if (v < AMOUNT_MIN) return AMOUNT_MIN;
    return static_cast<std::int32_t>(v);
}

constexpr std::int32_t addSat(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t{a} + std::int64_t{b});
}

constexpr std::int32_t subSat(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t{a} - std::int64_t{b});
}

}  // namespace veltrix
