#include "controls/fitted_text.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace veltrix::window {

QString numberText(std::int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

bool fitsRoom(const QFontMetricsF& metrics, const QString& text, int room) {
    return std::ceil(metrics.horizontalAdvance(text)) <= room;
}

FittedText fitText(const QString& text, const QFont& natural, int room, int minimumPixels) {
    FittedText fit{natural, text, false};
    for (int pixels = QFontInfo(natural).pixelSize();; --pixels) {
        if (fitsRoom(QFontMetricsF(fit.font), text, room)) return fit;
        if (pixels <= minimumPixels) break;
        fit.font.setPixelSize(pixels - 1);
    }
    fit.shown = QFontMetricsF(fit.font).elidedText(text, Qt::ElideRight, room);
    fit.elided = true;
    return fit;
}

}  // namespace veltrix::window
