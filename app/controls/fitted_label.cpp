/*
 * Fits several lines into the label's width with one shared font. The setters and each resize end
 * in refit(), which starts again from the natural font, so a label that gets wider also gets its
 * larger size back.
 */
#include "controls/fitted_label.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include "controls/fitted_text.h"

namespace veltrix::window {

FittedLabel::FittedLabel(const QFont& natural, QWidget* parent)
    : QLabel(parent), natural_(natural) {
    setFont(natural_);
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

void FittedLabel::setWholeToolTip(const QString& tip) {
    wholeToolTip_ = tip;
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
    // Each line starts from the font the one before it left, so the size can only go down.
    for (const QString& line : lines_) {
        const FittedText fit = fitText(line, font, room);
        font = fit.font;
    }
    QStringList shown;
    elided_ = false;
    for (const QString& line : lines_) {
        // The size reached above is now the minimum too, so no line can end up smaller than the
        // others; one that is still too wide is cut.
        const FittedText fit = fitText(line, font, room, QFontInfo(font).pixelSize());
        shown.append(fit.shown);
        elided_ = elided_ || fit.elided;
    }
    if (this->font() != font) setFont(font);
    setText(shown.join(QLatin1Char('\n')));
    setToolTip(elided_ ? lines_.join(QLatin1Char('\n')) : wholeToolTip_);
}

}  // namespace veltrix::window
