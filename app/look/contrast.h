#pragma once
// The contrast of text on its background as WCAG 2 measures it, Qt-free: the relative
// luminances of two sRGB colours, lighter + 0.05 over darker + 0.05, from 1:1 to 21:1.

#include <cstdint>

namespace veltrix::window {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// WCAG AA for normal text.
inline constexpr double READABLE_CONTRAST = 4.5;

double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

}  // namespace veltrix::window
