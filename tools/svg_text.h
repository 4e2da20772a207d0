#pragma once
// What the SVG charts of veltrix-replay share: a text builder that prints numbers the same way
// on every machine (no locale), and the step of a readable axis.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace veltrix::replay {

// 1, 2 or 5 times a power of ten, so that `span` needs at most `ticks` steps.
inline std::int64_t niceStep(std::int64_t span, std::int64_t ticks) {
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            if (span <= factor * power * ticks) return factor * power;
        }
    }
}

class SvgText {
  public:
    SvgText& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    SvgText& operator<<(char c) {
        text_ += c;
        return *this;
    }
    // Coordinates, with one decimal.
    SvgText& operator<<(double value) {
        char digits[32];
        text_.append(
            digits,
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr);
        return *this;
    }
    SvgText& operator<<(std::int64_t value) {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return *this;
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

}  // namespace veltrix::replay
