/*
 * Fits a line edit's text by shrinking its font and, failing that, by painting a cut form of it.
 * refit() stores the result in fitted_ after each change of text, natural font or size, and
 * paintEvent() draws from it.
 */
#include "controls/fitted_line_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace veltrix::window {

namespace {

// QLineEdit keeps this many pixels free on each side inside its contents rectangle.
constexpr int LINE_EDIT_INNER_MARGIN = 2;

}  // namespace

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

// A text rectangle 60 pixels wide leaves 59 for the text.
int FittedLineEdit::textRoom() const {
    return textRect().width() - 1;  // a line edit scrolls unless one pixel is left for the caret
}

void FittedLineEdit::refit() {
    // Measured from natural_, not from font(), which may already be reduced: the text could not
    // grow back once a long value is shortened.
    fitted_ = fitText(text(), natural_, textRoom());
    if (font() != fitted_.font) setFont(fitted_.font);
    setToolTip(fitted_.elided ? text() : QString());
    update();
}

void FittedLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refit();
}

void FittedLineEdit::paintEvent(QPaintEvent* event) {
    // Editing needs the base class's caret, selection and scrolling. The cut text is drawn by hand
    // below, panel included, because the base painting is skipped then.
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

}  // namespace veltrix::window
