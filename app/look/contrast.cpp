/*
 * Turns two colours into their contrast ratio: each channel is made linear, the channels are
 * weighted into a luminance, and the lighter luminance is divided by the darker.
 */
#include "look/contrast.h"

#include <algorithm>
#include <cmath>

namespace veltrix::window {

namespace {

// An 8-bit sRGB channel to linear light.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    // The order of the arguments does not matter: black and white give 1.05 / 0.05 = 21 either
    // way.
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace veltrix::window
