/*
 * Paints a number key's picture pixel by pixel: a square filled with the wheel colour, then the
 * decimal digits centred on it from a small bit table. The colour is looked up separately, in the
 * wheel's own tables, and handed to keyGlyph by the caller. Numbers outside the wheel throw before
 * anything is looked up or drawn.
 */
#include "table/key_glyphs.h"

#include "look/palette.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "rout.h"

namespace veltrix::window {

namespace {

constexpr int GLYPH_SIDE = 19;
constexpr int DIGIT_WIDTH = 3;  // the pixel font: 3 x 5 cells, each cell 2 x 2 pixels
constexpr int DIGIT_HEIGHT = 5;
constexpr int CELL = 2;
constexpr int DIGIT_GAP = 1;  // pixels between the two digits of a number

// One row per line of the digit, bit 2 = left cell.
constexpr std::array<std::array<std::uint8_t, DIGIT_HEIGHT>, 10> PIXEL_DIGITS{{
    {0b111, 0b101, 0b101, 0b101, 0b111},  // 0
    {0b010, 0b110, 0b010, 0b010, 0b111},  // 1
    {0b111, 0b001, 0b111, 0b100, 0b111},  // 2
    {0b111, 0b001, 0b011, 0b001, 0b111},  // 3
    {0b101, 0b101, 0b111, 0b001, 0b001},  // 4
    {0b111, 0b100, 0b111, 0b001, 0b111},  // 5
    {0b111, 0b100, 0b111, 0b101, 0b111},  // 6
    {0b111, 0b001, 0b010, 0b010, 0b010},  // 7
    {0b111, 0b101, 0b111, 0b101, 0b111},  // 8
    {0b111, 0b101, 0b111, 0b001, 0b111},  // 9
}};

void checkNumber(std::int32_t number) {
    if (number < 0 || number > WHEEL_MAX) {
        throw std::out_of_range("key glyph: " + std::to_string(number) +
                                " is not a number of the wheel (0..36)");
    }
}

void drawDigit(QImage& image, int digit, int left, int top) {
    const QRgb yellow = palette::KEY_DIGITS.rgb();
    const auto& rows = PIXEL_DIGITS[static_cast<std::size_t>(digit)];
    for (int row = 0; row < DIGIT_HEIGHT; ++row) {
        for (int column = 0; column < DIGIT_WIDTH; ++column) {
            // Column 0 is the leftmost cell and sits in bit 2, hence the reversed shift: the
            // second line of the 7, 0b001, paints its right cell alone.
            if ((rows[static_cast<std::size_t>(row)] >> (DIGIT_WIDTH - 1 - column) & 1U) == 0) {
                continue;
            }
            for (int dy = 0; dy < CELL; ++dy) {
                for (int dx = 0; dx < CELL; ++dx) {
                    image.setPixel(left + column * CELL + dx, top + row * CELL + dy, yellow);
                }
            }
        }
    }
}

}  // namespace

WheelColour wheelColourOf(std::int32_t number, const Rout& wheel) {
    checkNumber(number);
    const auto holds = [number](const auto& table) {
        return std::find(table.begin(), table.end(), number) != table.end();
    };
    // Zero is kept out of both lookups, so it comes out green even if a table should contain a 0.
    // A number found in neither table is green too.
    if (number != 0 && holds(wheel.TBRR())) return WheelColour::RED;
    if (number != 0 && holds(wheel.TBNN())) return WheelColour::BLACK;
    return WheelColour::GREEN;
}

QColor fillOf(WheelColour colour) {
    switch (colour) {
        case WheelColour::RED:
            return palette::KEY_RED;
        case WheelColour::BLACK:
            return palette::KEY_BLACK;
        // Green leaves the switch for the shared return, which also gives a value outside the
        // enumeration a colour.
        case WheelColour::GREEN:
            break;
    }
    return palette::KEY_GREEN;
}

QSize keyGlyphSize(std::int32_t number) {
    checkNumber(number);
    return {GLYPH_SIDE, number == 19 ? GLYPH_SIDE + 1 : GLYPH_SIDE};
}

QImage keyGlyph(std::int32_t number, WheelColour colour) {
    // The size comes first because it checks the range: past it the number has one or two digits
    // and no minus sign, which would index outside PIXEL_DIGITS.
    const QSize size = keyGlyphSize(number);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fillOf(colour));

    const std::string digits = std::to_string(number);
    const int digitCount = static_cast<int>(digits.size());
    const int textWidth = digitCount * DIGIT_WIDTH * CELL + (digitCount - 1) * DIGIT_GAP;
    // The + 1 puts an odd spare pixel on the left or top. One digit is 6 wide and gets 7 pixels
    // left, 6 right; two are 13 wide and get 3 on each side.
    int left = (size.width() - textWidth + 1) / 2;
    const int top = (size.height() - DIGIT_HEIGHT * CELL + 1) / 2;
    for (char digit : digits) {
        drawDigit(image, digit - '0', left, top);
        left += DIGIT_WIDTH * CELL + DIGIT_GAP;
    }
    return image;
}

}  // namespace veltrix::window
