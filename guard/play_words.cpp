/*
 * Works out the average cost of a turnover and writes amounts and times as text, in whole numbers
 * throughout.
 */
#include "play_words.h"

#include <cstdio>

namespace veltrix::guard {

Amount fairWheelCost(Amount turnover) {
    // turnover / 37 rounded half up, without the overflow of turnover + 18 at the top.
    const Amount whole = turnover / 37;
    // Half of 37 is 18.5, so a remainder of 19 rounds up: 55 gives 1 and 56 gives 2.
    return whole + (turnover % 37 >= 19 ? 1 : 0);
}

std::string hoursMinutes(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::string grouped(Amount value) {
    const bool negative = value < 0;
    // Negating as unsigned keeps the lowest value from overflowing.
    std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    std::string reversed;
    for (int digits = 0;; ++digits) {
        // Digits come lowest first: -1024 builds "420,1-", which is then turned round.
        if (digits > 0 && digits % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        if (magnitude == 0) break;
    }
    if (negative) reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

std::string signedAmount(Amount value) {
    return (value > 0 ? "+" : "") + grouped(value);
}

}  // namespace veltrix::guard
