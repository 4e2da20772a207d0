#pragma once
// Figures as the tables write them, with std::to_chars: no locale changes them, so the window,
// which sets one, shows what veltrix-replay prints.

#include <charconv>
#include <concepts>
#include <string>

namespace veltrix::analysis {

template <std::integral Whole>
std::string wholeText(Whole value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// `value` with `decimals` decimals; a value that shows as zero has no minus.
inline std::string fixedText(double value, int decimals) {
    char digits[64];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, value,
                                           std::chars_format::fixed, decimals)
                                 .ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace veltrix::analysis
