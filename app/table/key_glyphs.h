#pragma once
// The glyphs of the 37 number keys: a square in the number's wheel colour with the number in
// yellow pixel digits. Drawn in code so that no image file can drift from the wheel model.

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>

namespace veltrix {
class Rout;
}

namespace veltrix::window {

enum class WheelColour { RED, BLACK, GREEN };

// The colour of number 0..36, read from the wheel model's red and black tables.
WheelColour wheelColourOf(std::int32_t number, const Rout& wheel);
QColor fillOf(WheelColour colour);

// 19 x 19 pixels, and 19 x 20 for the key 19: the window description gives that key's glyph
// one more row, and the layout is held to the description.
QSize keyGlyphSize(std::int32_t number);

// The opaque 32-bit glyph of number 0..36.
QImage keyGlyph(std::int32_t number, WheelColour colour);

}  // namespace veltrix::window
