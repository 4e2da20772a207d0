#pragma once
// Decimal text of a 32-bit integer, written straight into a caller's buffer: no locale, no
// stream, and few branches. Every carnet cell that is a number goes through here, a dozen per
// spin, and on random spins their lengths and signs vary too much for tests to predict well.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace veltrix {

// The longest text: "-2147483648".
inline constexpr std::size_t DECIMAL_TEXT_MAX = 11;

namespace decimal_detail {

// "00" "01" ... "99": two digits per division.
inline constexpr auto DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Digit counts from the bit length, without a loop: entry b (for values of bit length b + 1)
// holds its smaller digit count d in the upper 32 bits, plus 2^32 - 10^d when 10^d also has
// bit length b + 1, so that adding the value carries into the count exactly when value >= 10^d.
inline constexpr auto DIGIT_COUNT_STEPS = [] {
    std::array<std::uint64_t, 32> steps{};
    for (std::size_t b = 0; b < steps.size(); ++b) {
        const std::uint64_t low = std::uint64_t{1} << b;  // smallest value of that bit length
        std::uint64_t digits = 1;
        std::uint64_t power = 10;  // 10^digits
        while (power <= low) {
            power *= 10;
            ++digits;
        }
        const bool carries = power < (low << 1);
        steps[b] = (digits << 32) + (carries ? (std::uint64_t{1} << 32) - power : 0);
    }
    return steps;
}();

inline std::size_t digitCount(std::uint32_t value) {
    const auto bitIndex = static_cast<std::size_t>(std::bit_width(value | 1U) - 1);
    return static_cast<std::size_t>((value + DIGIT_COUNT_STEPS[bitIndex]) >> 32);
}

}  // namespace decimal_detail

// Writes `value` in decimal to `out`, which has room for DECIMAL_TEXT_MAX chars, and returns
// the length.
inline std::size_t writeDecimal(std::int32_t value, char* out) {
    using namespace decimal_detail;
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t negative = bits >> 31;
    // Two's complement magnitude, INT32_MIN included, without a test on the sign.
    std::uint32_t magnitude = (bits ^ (0U - negative)) + negative;
    out[0] = '-';  // kept only when negative: the digits start after it, or overwrite it
    const std::size_t length = negative + digitCount(magnitude);
    char* end = out + length;
    while (magnitude >= 100) {
        end -= 2;
        std::memcpy(end, &DIGIT_PAIRS[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(end - 2, &DIGIT_PAIRS[2 * magnitude], 2);
    } else {
        end[-1] = static_cast<char>('0' + magnitude);
    }
    return length;
}

}  // namespace veltrix
