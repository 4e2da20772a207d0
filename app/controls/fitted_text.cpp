#include "controls/fitted_text.h"

#include "look/fonts.h"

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

namespace {

// The largest size of `face`, from `pixels` down to minimumPixels, at which text fits; the
// smallest size tried when none does.
bool shrinkToFit(QFont& face, int pixels, const QString& text, int room, int minimumPixels) {
    for (;; --pixels) {
        if (fitsRoom(QFontMetricsF(face), text, room)) return true;
        if (pixels <= minimumPixels) return false;
        face.setPixelSize(pixels - 1);
    }
}

}  // namespace

FittedText fitText(const QString& text, const QFont& natural, int room, int minimumPixels) {
    FittedText fit{natural, text, false};
    const int pixels = QFontInfo(natural).pixelSize();
    if (shrinkToFit(fit.font, pixels, text, room, minimumPixels)) return fit;
    // Too wide at the smallest readable size: a narrow face keeps it whole before any cut.
    QFont narrow = narrowOf(natural);
    if (shrinkToFit(narrow, pixels, text, room, minimumPixels)) return {narrow, text, false};
    fit.shown = QFontMetricsF(fit.font).elidedText(text, Qt::ElideRight, room);
    fit.elided = true;
    return fit;
}

}  // namespace veltrix::window
