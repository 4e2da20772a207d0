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

inline const QColor KEY_RED{0xED, 0x1C, 0x24};
inline const QColor KEY_BLACK{0x00, 0x00, 0x00};
inline const QColor KEY_GREEN{0x22, 0xB1, 0x4C};
inline const QColor KEY_DIGITS{0xFF, 0xFF, 0x00};

// The colour of number 0..36, read from the wheel model's red and black tables.
WheelColour wheelColourOf(std::int32_t number, const Rout& wheel);
QColor fillOf(WheelColour colour);

// 19 x 19 pixels, and 19 x 20 for the key 19: the window description gives that key's glyph
// one more row, and the layout is held to the description.
QSize keyGlyphSize(std::int32_t number);

// The opaque 32-bit glyph of number 0..36.
QImage keyGlyph(std::int32_t number, WheelColour colour);

}  // namespace veltrix::window
