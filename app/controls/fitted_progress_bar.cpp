#include "controls/fitted_progress_bar.h"

#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include "controls/fitted_text.h"

namespace veltrix::window {

void FittedProgressBar::setFormats(const QString& full, const QString& shortForm) {
    shortForm_ = shortForm;
    setFormat(full);
    update();
}

FittedText FittedProgressBar::fitted() const {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this).width();
    FittedText fit = fitText(option.text, font(), room);
    // The short form only where the full one had to be cut, and only when it shows whole.
    if (fit.elided && !shortForm_.isEmpty() && format() != shortForm_) {
        const FittedText shorter = fitText(shortForm_, font(), room);
        if (!shorter.elided) fit = shorter;
    }
    return fit;
}

// As QProgressBar paints itself, with the label's font fitted to its room: a text that fits
// is drawn exactly as before.
void FittedProgressBar::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const FittedText fit = fitted();
    painter.setFont(fit.font);
    option.text = fit.shown;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

QString FittedProgressBar::shownText() const {
    return fitted().shown;
}

bool FittedProgressBar::isElided() const {
    return fitted().elided;
}

}  // namespace veltrix::window
