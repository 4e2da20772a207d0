#pragma once
// Numbers shown whole: their text, and the fitting of a text into the room it has, shrinking
// its font down to a readable size and eliding it below that.

#include <QFont>
#include <QString>

#include <cstdint>

class QFontMetricsF;

namespace veltrix::window {

// The longest text of a 64-bit amount: "-9223372036854775808".
inline constexpr int LONGEST_NUMBER_CHARS = 20;
// Below this the digits of a stake box stop being readable at a glance.
inline constexpr int MINIMUM_NUMBER_PIXELS = 8;

// A number as veltrix-replay prints it: ASCII digits, a leading '-', no separators, no locale.
QString numberText(std::int64_t value);

// Whether text fits `room` pixels when drawn with `metrics`, rounding up as a line edit does.
bool fitsRoom(const QFontMetricsF& metrics, const QString& text, int room);

struct FittedText {
    QFont font;     // the natural font, or a smaller size of it
    QString shown;  // the text itself, or elided with "…" at the minimum size
    bool elided = false;
};

// The largest size of `natural`, down to minimumPixels, at which text fits `room`; then the
// same in its narrow face (look/fonts.h); elided at the minimum size when even that is too
// wide.
FittedText fitText(const QString& text, const QFont& natural, int room,
                   int minimumPixels = MINIMUM_NUMBER_PIXELS);

}  // namespace veltrix::window
