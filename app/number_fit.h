#pragma once
// Numbers shown whole: their text, and a line edit that shrinks its font until its text fits
// and, below a readable size, elides it and keeps the whole value in its tooltip.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>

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

// The largest size of `natural`, down to minimumPixels, at which text fits `room`; elided at
// the minimum size when even that is too wide.
FittedText fitText(const QString& text, const QFont& natural, int room,
                   int minimumPixels = MINIMUM_NUMBER_PIXELS);

// A line edit whose text is always shown whole or visibly cut. text() stays the whole value;
// only the painting changes, and only while the line edit has no focus, so typing still shows
// the caret where it is.
class FittedLineEdit final : public QLineEdit {
    Q_OBJECT

  public:
    FittedLineEdit(const QFont& natural, QWidget* parent = nullptr);

    const QFont& naturalFont() const { return natural_; }
    void setNaturalFont(const QFont& natural);
    const QString& shownText() const { return fitted_.shown; }
    bool isElided() const { return fitted_.elided; }
    // The pixels the text may take: the contents less the line edit's own inner margins.
    int textRoom() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect textRect() const;
    void refit();

    QFont natural_;
    FittedText fitted_;
};

// A label of a few lines that are each shown whole on one line: its font shrinks until the
// widest line fits, down to MINIMUM_NUMBER_PIXELS; below that a line ends in "…" and the
// tooltip holds every line whole.
class FittedLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit FittedLabel(const QFont& natural, QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    const QFont& naturalFont() const { return natural_; }
    void setNaturalFont(const QFont& natural);
    bool isElided() const { return elided_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refit();

    QFont natural_;
    QStringList lines_;
    bool elided_ = false;
};

}  // namespace veltrix::window
