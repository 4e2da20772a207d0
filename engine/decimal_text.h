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

// The text of every number above -SMALL_LIMIT and below SMALL_LIMIT in its low bytes, in
// memory order, then a comma, and the length of the text with its comma in the top byte: a
// carnet number is then one load and one 8-byte store. Nearly every one (row number, stake,
// balance, gain) is in that range. Indexed by the value plus SMALL_LIMIT - 1, so that a balance
// below zero, the one cell often negative, needs no sign work either (about 6 instructions a
// balance). The comma is spare room to writeDecimal and writeCount; the CSV row keeps it as its
// separator (writeCountThenComma).
inline constexpr std::uint64_t SMALL_LIMIT = 10'000;
inline constexpr std::uint64_t SMALL_TEXT_COUNT = 2 * SMALL_LIMIT - 1;
inline constexpr auto SMALL_TEXTS = [] {
    std::array<std::uint64_t, SMALL_TEXT_COUNT> texts{};
    const auto byteAt = [](std::uint64_t i) {
        return std::endian::native == std::endian::little ? i : 7 - i;
    };
    for (std::uint64_t index = 0; index < SMALL_TEXT_COUNT; ++index) {
        const bool negative = index < SMALL_LIMIT - 1;
        const std::uint64_t magnitude =
            negative ? SMALL_LIMIT - 1 - index : index - (SMALL_LIMIT - 1);
        std::uint64_t digits = 1;
        for (std::uint64_t rest = magnitude / 10; rest > 0; rest /= 10) ++digits;
        const std::uint64_t length = digits + (negative ? 1 : 0);
        std::uint64_t packed = std::uint64_t{','} << (8 * byteAt(length));
        if (negative) packed |= std::uint64_t{'-'} << (8 * byteAt(0));
        std::uint64_t rest = magnitude;
        for (std::uint64_t i = length; i-- > length - digits; rest /= 10)
            packed |= ('0' + rest % 10) << (8 * byteAt(i));
        texts[index] = packed | (length + 1) << (8 * byteAt(7));
    }
    return texts;
}();

// The length of the text and its comma. The CSV row takes both and the other writers drop the
// comma, so that the CSV row's number cells pay nothing for theirs (9 instructions a row).
inline std::size_t smallTextAndCommaLength(std::uint64_t packed) {
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? packed >> 56
                                                                               : packed & 0xFF);
}

// Digit count without a loop: the bit length times log10(2) (1233 / 4096) gives the count
// minus one, or one less still, and one comparison settles it. `value | 1` leaves every
// digit count as it is (powers of ten from 10 on are even) and gives 0 its one digit.
inline std::size_t digitCount(std::uint64_t value) {
    value |= 1U;
    const auto guess = (static_cast<std::size_t>(std::bit_width(value)) * 1233) >> 12;
    return guess + (value >= POWERS_OF_TEN[guess] ? 1 : 0);
}

// The digits of a magnitude of SMALL_LIMIT or more after `negative` sign bytes; out of line,
// so that every caller inlines the small case alone.
[[gnu::noinline]] inline std::size_t writeLargeDecimal(std::uint64_t magnitude,
                                                       std::uint64_t negative, char* out) {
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

}  // namespace decimal_detail

namespace decimal_detail {

// writeDecimal, and with COMMA a comma after the text, counted in the length. Always inlined: a
// call cost as much as the small case itself (a dozen numbers a carnet row).
template <bool COMMA>
[[gnu::always_inline]] inline std::size_t writeSigned(std::int64_t value, char* out) {
    // One unsigned test for both ends of the small range.
    const std::uint64_t index = static_cast<std::uint64_t>(value) + (SMALL_LIMIT - 1);
    if (index >= SMALL_TEXT_COUNT) [[unlikely]] {
        const auto bits = static_cast<std::uint64_t>(value);
        const std::uint64_t negative = bits >> 63;
        // Two's complement magnitude, INT64_MIN included, without a test on the sign.
        const std::uint64_t magnitude = (bits ^ (0U - negative)) + negative;
        out[0] = '-';  // kept only when negative: the digits start after it, or overwrite it
        const std::size_t length = writeLargeDecimal(magnitude, negative, out);
        if constexpr (COMMA) out[length] = ',';
        return length + (COMMA ? 1 : 0);
    }
    // A byte past the length may be written; it is spare room.
    const std::uint64_t packed = SMALL_TEXTS[index];
    std::memcpy(out, &packed, sizeof packed);
    return smallTextAndCommaLength(packed) - (COMMA ? 0 : 1);
}

[[gnu::noinline]] inline std::size_t writeAnyDecimal(std::int64_t value, char* out) {
    return writeSigned<false>(value, out);
}

// writeSigned for a number that is never or hardly ever negative (a count, a stake, a banked
// gain): a negative one takes the long way, so a small one is looked up with no offset to add
// (one instruction of the signed small case's eight).
template <bool COMMA>
[[gnu::always_inline]] inline std::size_t writeUnsigned(std::int64_t value, char* out) {
    const auto magnitude = static_cast<std::uint64_t>(value);  // a negative one is huge here
    if (magnitude >= SMALL_LIMIT) [[unlikely]] {
        const std::size_t length = writeAnyDecimal(value, out);
        if constexpr (COMMA) out[length] = ',';
        return length + (COMMA ? 1 : 0);
    }
    const std::uint64_t packed = SMALL_TEXTS[SMALL_LIMIT - 1 + magnitude];
    std::memcpy(out, &packed, sizeof packed);
    return smallTextAndCommaLength(packed) - (COMMA ? 0 : 1);
}

}  // namespace decimal_detail

// Writes `value` in decimal to `out`, which has room for DECIMAL_TEXT_MAX chars, and returns
// the length. Bytes of that room past the length may be overwritten.
[[gnu::always_inline]] inline std::size_t writeDecimal(std::int64_t value, char* out) {
    return decimal_detail::writeSigned<false>(value, out);
}

// writeDecimal for a count, a stake or a banked gain: the same text, cheaper when not negative.
[[gnu::always_inline]] inline std::size_t writeCount(std::int64_t value, char* out) {
    return decimal_detail::writeUnsigned<false>(value, out);
}

// The text and a comma after it, counted in the length, into room for DECIMAL_TEXT_MAX + 1
// chars: a CSV cell and its separator with no store of its own for the comma (11 a carnet row).
[[gnu::always_inline]] inline std::size_t writeDecimalThenComma(std::int64_t value, char* out) {
    return decimal_detail::writeSigned<true>(value, out);
}
[[gnu::always_inline]] inline std::size_t writeCountThenComma(std::int64_t value, char* out) {
    return decimal_detail::writeUnsigned<true>(value, out);
}

}  // namespace veltrix
