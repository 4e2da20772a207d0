/*
 * Shades a z score by moving each RGB channel in a straight line between two palette colours.
 */
#include "look/z_shade.h"

#include <algorithm>
#include <cmath>

#include "look/palette.h"

namespace veltrix::window {

QColor zShade(double z) {
    // NaN and both infinities get the neutral shade; NaN would otherwise pass through clamp and
    // reach lround.
    if (!std::isfinite(z)) return palette::STATS_EVEN;
    const double share = std::clamp(std::abs(z) / Z_SHADE_FULL, 0.0, 1.0);
    const QColor& far = z > 0 ? palette::STATS_HOT : palette::STATS_COLD;
    const QColor& even = palette::STATS_EVEN;
    const auto blend = [share](int from, int to) {
        // At z = 1.5 the share is 0.5: red goes 244 to 255, gives 249.5 and rounds to 250.
        return static_cast<int>(std::lround(from + (to - from) * share));
    };
    return {blend(even.red(), far.red()), blend(even.green(), far.green()),
            blend(even.blue(), far.blue())};
}

}  // namespace veltrix::window
