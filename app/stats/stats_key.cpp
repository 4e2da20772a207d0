#include "stats/stats_key.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include "controls/fitted_text.h"
#include "look/accessible_role.h"
#include "look/palette.h"

namespace veltrix::window {

namespace {

constexpr qreal PAD = 1;
constexpr qreal RING = 2.5;

// The font `text` is drawn in within `room`: bold when it fits so, else the plain face,
// shrinking as a fitted label's does.
FittedText fitted(const QString& text, const QFont& natural, const QRectF& room) {
    const int width = static_cast<int>(room.width());
    if (natural.bold()) {
        const FittedText bold = fitText(text, natural, width, QFontInfo(natural).pixelSize());
        if (!bold.elided) return bold;
    }
    QFont plain = natural;
    plain.setBold(false);
    return fitText(text, plain, width);
}

void drawFitted(QPainter& painter, const QRectF& room, const QString& text, const QFont& natural,
                Qt::Alignment align) {
    const FittedText fit = fitted(text, natural, room);
    painter.setFont(fit.font);
    painter.drawText(room, align | Qt::AlignVCenter, fit.shown);
}

}  // namespace

StatsKey::StatsKey(QWidget* parent) : QWidget(parent) {
    announceAs<StatsKey, QAccessible::StaticText>();
    setFocusPolicy(Qt::NoFocus);
}

void StatsKey::show(const StatsKeyLook& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

// A number: the chip at the top left, the absence at the bottom right. A group: its caption
// and absence on the top line, its z under them.
StatsKey::Places StatsKey::places() const {
    const QRectF inner = QRectF(rect()).adjusted(PAD, PAD, -PAD, -PAD);
    const qreal half = inner.height() / 2;
    const QRectF top(inner.left(), inner.top(), inner.width(), half);
    const QRectF bottom(inner.left(), inner.top() + half, inner.width(), half);
    if (look_.chip.isValid()) {
        const qreal chipWidth = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("36")) + 4;
        const QRectF chip(top.left(), top.top(), std::min(chipWidth, inner.width()), top.height());
        if (look_.note.isEmpty()) return {chip, bottom, {}};
        // A side shown by its colour, as on the felt: the absence beside the chip.
        return {chip, QRectF(chip.right(), top.top(), inner.right() - chip.right(), top.height()),
                bottom};
    }
    // The absence takes the room its digits need; the caption has the rest.
    QFont bold = font();
    bold.setBold(true);
    const qreal figureWidth = QFontMetricsF(bold).horizontalAdvance(look_.figure) + 3;
    const qreal captionWidth = std::max(inner.width() * 0.4, inner.width() - figureWidth);
    return {
        QRectF(top.left(), top.top(), captionWidth, top.height()),
        QRectF(top.left() + captionWidth, top.top(), inner.width() - captionWidth, top.height()),
        bottom};
}

bool StatsKey::readsWhole() const {
    const Places at = places();
    QFont bold = font();
    bold.setBold(true);
    const auto whole = [](const QString& text, const QFont& font, const QRectF& room) {
        return text.isEmpty() || !fitted(text, font, room).elided;
    };
    return whole(look_.caption, bold, at.caption) && whole(look_.figure, bold, at.figure) &&
           whole(look_.note, font(), at.note);
}

void StatsKey::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), look_.shade.isValid() ? look_.shade : palette::STATS_EVEN);
    painter.setPen(palette::GRID_LINE);
    painter.drawRect(frame);
    if (look_.sleeper) {
        painter.setPen(QPen(palette::SLEEPER_RING, RING));
        painter.drawRect(frame.adjusted(RING / 2, RING / 2, -RING / 2, -RING / 2));
    }
    const Places at = places();
    QFont bold = font();
    bold.setBold(true);
    if (look_.chip.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_.chip);
        painter.drawRoundedRect(at.caption, 2, 2);
        painter.setPen(palette::STATS_CHIP_TEXT);
        drawFitted(painter, at.caption, look_.caption, bold, Qt::AlignHCenter);
    } else {
        painter.setPen(palette::STATS_FIGURE);
        drawFitted(painter, at.caption, look_.caption, bold, Qt::AlignLeft);
    }
    painter.setPen(palette::STATS_FIGURE);
    drawFitted(painter, at.figure, look_.figure, bold, Qt::AlignRight);
    if (!look_.note.isEmpty()) drawFitted(painter, at.note, look_.note, font(), Qt::AlignRight);
}

}  // namespace veltrix::window
