/*
 * Shrinks a font pixel by pixel until text fits a width, and cuts the text with an ellipsis when
 * the smallest allowed size is still too wide. One function does the search for both widgets. Each
 * widget keeps its natural font apart from the fitted one and starts every refit from it, so text
 * grows back when room returns. The line edit keeps its whole text and swaps only what it paints;
 * the label replaces its text with the fitted lines.
 */
#include "number_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace veltrix::window {

namespace {

// QLineEdit keeps this many pixels free on each side inside its contents rectangle.
constexpr int LINE_EDIT_INNER_MARGIN = 2;

}  // namespace

QString numberText(std::int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

bool fitsRoom(const QFontMetricsF& metrics, const QString& text, int room) {
    return std::ceil(metrics.horizontalAdvance(text)) <= room;
}

FittedText fitText(const QString& text, const QFont& natural, int room, int minimumPixels) {
    FittedText fit{natural, text, false};
    // With a natural size of 12 and a minimum of 8 this tries 12, 11, 10, 9 and 8, then leaves the
    // loop with the font at 8. A natural size already at or below the minimum is tried once and
    // never enlarged.
    for (int pixels = QFontInfo(natural).pixelSize();; --pixels) {
        if (fitsRoom(QFontMetricsF(fit.font), text, room)) return fit;
        if (pixels <= minimumPixels) break;
        fit.font.setPixelSize(pixels - 1);
    }
    fit.shown = QFontMetricsF(fit.font).elidedText(text, Qt::ElideRight, room);
    fit.elided = true;
    return fit;
}

FittedLineEdit::FittedLineEdit(const QFont& natural, QWidget* parent)
    : QLineEdit(parent), natural_(natural), fitted_{natural, QString(), false} {
    setFont(natural_);
    connect(this, &QLineEdit::textChanged, this, &FittedLineEdit::refit);
}

void FittedLineEdit::setNaturalFont(const QFont& natural) {
    natural_ = natural;
    refit();
}

QRect FittedLineEdit::textRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins())
        .adjusted(LINE_EDIT_INNER_MARGIN, 0, -LINE_EDIT_INNER_MARGIN, 0);
}

int FittedLineEdit::textRoom() const {
    return textRect().width() - 1;  // a line edit scrolls unless one pixel is left for the caret
}

void FittedLineEdit::refit() {
    fitted_ = fitText(text(), natural_, textRoom());
    // Setting the font only on a real change spares the widget needless font-change work on each
    // keystroke.
    if (font() != fitted_.font) setFont(fitted_.font);
    setToolTip(fitted_.elided ? text() : QString());
    update();
}

void FittedLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refit();
}

void FittedLineEdit::paintEvent(QPaintEvent* event) {
    // With focus the base class draws the whole text at the fitted size and scrolls it, so editing
    // never happens on the cut text.
    if (!fitted_.elided || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, fitted_.shown);
}

FittedLabel::FittedLabel(const QFont& natural, QWidget* parent)
    : QLabel(parent), natural_(natural) {
    setFont(natural_);
    // Plain text keeps a line that looks like markup from being rendered as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void FittedLabel::setLines(const QStringList& lines) {
    lines_ = lines;
    refit();
}

void FittedLabel::setNaturalFont(const QFont& natural) {
    natural_ = natural;
    refit();
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void FittedLabel::refit() {
    const int room = contentsRect().width();
    // The size the widest line allows serves every line.
    QFont font = natural_;
    // Each line starts from the size the line before it left, so the font can only go down: lines
    // that need 14, 10 and 12 pixels end at 10.
    for (const QString& line : lines_) {
        const FittedText fit = fitText(line, font, room);
        font = fit.font;
    }
    QStringList shown;
    elided_ = false;
    for (const QString& line : lines_) {
        // Passing the current size as the minimum makes fitText try that one size and elide, so no
        // line ends up smaller than the others.
        const FittedText fit = fitText(line, font, room, QFontInfo(font).pixelSize());
        shown.append(fit.shown);
        elided_ = elided_ || fit.elided;
    }
    if (this->font() != font) setFont(font);
    setText(shown.join(QLatin1Char('\n')));
    setToolTip(elided_ ? lines_.join(QLatin1Char('\n')) : QString());
}

}  // namespace veltrix::window
