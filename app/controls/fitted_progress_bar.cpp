#include "controls/fitted_progress_bar.h"

#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include "controls/fitted_text.h"

namespace veltrix::window {

namespace {

FittedText fitted(const QProgressBar& bar, const QStyleOptionProgressBar& option) {
    const QRect room = bar.style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, &bar);
    return fitText(option.text, bar.font(), room.width());
}

}  // namespace

// As QProgressBar paints itself, with the label's font fitted to its room: a text that fits
// is drawn exactly as before.
void FittedProgressBar::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const FittedText fit = fitted(*this, option);
    painter.setFont(fit.font);
    option.text = fit.shown;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

QString FittedProgressBar::shownText() const {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    return fitted(*this, option).shown;
}

bool FittedProgressBar::isElided() const {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    return fitted(*this, option).elided;
}

}  // namespace veltrix::window
