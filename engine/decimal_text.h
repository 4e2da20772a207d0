#pragma once
// Decimal text of a 64-bit integer, written straight into a caller's buffer: no locale, no
// stream, and few branches. Every carnet cell that is a number goes through here, a dozen per
// spin, and on random spins their lengths and signs vary too much for tests to predict well.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace veltrix {

// The longest text: "-9223372036854775808".
inline constexpr std::size_t DECIMAL_TEXT_MAX = 20;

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

inline constexpr auto POWERS_OF_TEN = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;  // wraps once, after the last entry (10^19) is stored
    }
    return powers;
}();

// Digit count without a loop: the bit length times log10(2) (1233 / 4096) gives the count
// minus one, or one less still, and one comparison settles it. `value | 1` leaves every
// digit count as it is (powers of ten from 10 on are even) and gives 0 its one digit.
inline std::size_t digitCount(std::uint64_t value) {
    value |= 1U;
    const auto guess = (static_cast<std::size_t>(std::bit_width(value)) * 1233) >> 12;
    return guess + (value >= POWERS_OF_TEN[guess] ? 1 : 0);
}

}  // namespace decimal_detail

// Writes `value` in decimal to `out`, which has room for DECIMAL_TEXT_MAX chars, and returns
// the length. Bytes of that room past the length may be overwritten.
inline std::size_t writeDecimal(std::int64_t value, char* out) {
    using namespace decimal_detail;
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t negative = bits >> 63;
    // Two's complement magnitude, INT64_MIN included, without a test on the sign.
    std::uint64_t magnitude = (bits ^ (0U - negative)) + negative;
    out[0] = '-';  // kept only when negative: the digits start after it, or overwrite it
    // Nearly every carnet number (row number, stake, balance, gain) is below 10,000: one or two
    // digit pairs copied from the table, the first starting one byte in when it holds a single
    // digit, and no digit count. A byte past the length may be written; it is spare room.
    if (magnitude < 100) {
        const std::size_t single = magnitude < 10 ? 1 : 0;
        std::memcpy(out + negative, &DIGIT_PAIRS[2 * magnitude + single], 2);
        return negative + 2 - single;
    }
    if (magnitude < 10'000) {
        const std::uint64_t high = magnitude / 100;
        const std::size_t single = high < 10 ? 1 : 0;
        std::memcpy(out + negative, &DIGIT_PAIRS[2 * high + single], 2);
        std::memcpy(out + negative + 2 - single, &DIGIT_PAIRS[2 * (magnitude % 100)], 2);
        return negative + 4 - single;
    }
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
