#pragma once
// The shade of a count by its z: STATS_EVEN at 0, blending to STATS_HOT at +3 and STATS_COLD
// at -3 and beyond, so the eye finds the outliers before it reads a figure.

#include <QColor>

namespace veltrix::window {

inline constexpr double Z_SHADE_FULL = 3.0;

QColor zShade(double z);

}  // namespace veltrix::window
