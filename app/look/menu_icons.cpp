/*
 * Paints each icon into a transparent image with QPainter, from shapes and gradients placed in
 * that image's own pixels. The menu pictures have fixed sizes and absolute coordinates, while
 * applicationImage() works in fractions of the radius, so that one routine serves every side asked
 * for. iconOf() and applicationIcon() wrap images into a QIcon by way of QPixmap, which needs a
 * running QGuiApplication.
 */
#include "look/menu_icons.h"

#include "look/fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace veltrix::window {

namespace {

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without the fill the corners around a shape
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

// A glossy round button filling the canvas: the base of three of the icons.
void roundButton(QPainter& p, const QRectF& box, const QColor& light, const QColor& dark) {
    // The light point sits a sixth of the box up and left of the middle, which makes the gloss. In
    // a 29-pixel box it is at 9.67, 9.67 with a radius of 20.3, so the shade is fully dark just
    // before the lower right rim.
    QRadialGradient shade(box.center() - QPointF(box.width() / 6, box.height() / 6),
                          box.width() * 0.7);
    shade.setColorAt(0.0, light);
    shade.setColorAt(1.0, dark);
    p.setPen(QPen(dark.darker(140), 1.0));
    p.setBrush(shade);
    // The pen is one pixel wide and centred on the path; half a pixel inward keeps the outline
    // from being cut at the canvas edge.
    p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

QImage optionsMenuImage() {
    QImage image = canvas(21, 21);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Symmetric about x = 10.5, the middle of the 21 pixels.
    const QPolygonF arrow{{7.0, 1.5},   {14.0, 1.5}, {14.0, 9.5}, {19.5, 9.5},
                          {10.5, 19.5}, {1.5, 9.5},  {7.0, 9.5}};
    QLinearGradient fill(0, 0, 21, 0);
    fill.setColorAt(0.0, QColor(0x7C, 0xE0, 0x6A));
    fill.setColorAt(1.0, QColor(0x1E, 0x8C, 0x2A));
    p.setPen(QPen(QColor(0x0F, 0x5A, 0x18), 1.0));
    p.setBrush(fill);
    p.drawPolygon(arrow);
    return image;
}

QImage webSiteImage() {
    QImage image = canvas(26, 26);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(menuIconFont());
    p.setPen(QColor(0x1E, 0x6F, 0xD9));
    // The box runs from -2 to 26, so the letter is centred on y = 12, one pixel above the canvas's
    // middle.
    p.drawText(QRectF(0, -2, 26, 28), Qt::AlignCenter, "e");
    // The ring sweeps round the letter, tilted, as on the familiar browser emblem.
    p.translate(13, 13);
    // Rotation turns about the origin, so the move to the middle has to come first.
    p.rotate(-30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF2, 0xB7, 0x05), 2.2));
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // one runs from 20 to 320 degrees and leaves a gap of 60 at the right.
    p.drawArc(QRectF(-12.5, -6, 25, 12), 20 * 16, 300 * 16);
    return image;
}

QImage resetImage() {
    QImage image = canvas(29, 29);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(0, 0, 29, 29), QColor(0xFF, 0x70, 0x70), QColor(0xB0, 0x10, 0x10));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF turn(7.5, 7.5, 14, 14);
    // From 60 degrees over 270 to 330, which leaves a quarter open at the right; the head sits at
    // the 60-degree end.
    p.drawArc(turn, 60 * 16, 270 * 16);
    // The head at the open end of the arc, pointing along it.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{17.0, 4.5}, {23.5, 8.5}, {16.5, 12.5}});
    return image;
}

QImage exitImage() {
    QImage image = canvas(26, 26);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(0, 0, 26, 26), QColor(0xFF, 0x70, 0x70), QColor(0xB0, 0x10, 0x10));
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    // The round caps add 1.5 pixels at each end, so the cross reaches from about 6.5 to 19.5,
    // centred on 13.
    p.drawLine(QPointF(8, 8), QPointF(18, 18));
    p.drawLine(QPointF(18, 8), QPointF(8, 18));
    return image;
}

QImage progressionsMenuImage() {
    QImage image = canvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(0, 0, 20, 20), QColor(0x8C, 0xE8, 0x7C), QColor(0x12, 0x78, 0x24));
    // The calculator: a white body, a dark display and a grid of keys.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5.5, 3.5, 9, 13), 1.2, 1.2);
    p.setBrush(QColor(0x30, 0x40, 0x30));
    p.drawRect(QRectF(7, 5, 6, 3));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Keys of 1.4 at a step of 2.2 leave gaps of 0.8. The last column ends at 7 + 4.4 +
            // 1.4 = 12.8, just inside the display's right edge at 13.
            p.drawRect(QRectF(7 + column * 2.2, 9.2 + row * 2.2, 1.4, 1.4));
        }
    }
    return image;
}

QImage applicationImage(int side) {
    QImage image = canvas(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = side / 2.0;
    // From here on the wheel's centre is the origin. At side 16, r is 8 and the pockets lie
    // between 4.64 and 6.88 from it.
    p.translate(r, r);
    // Rim, then the 37 pockets, then the cone with its turret.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6B, 0x3A, 0x1A));
    p.drawEllipse(QPointF(0, 0), r - 0.5, r - 0.5);
    constexpr int POCKETS = 37;
    const double pocketOuter = r * 0.86, pocketInner = r * 0.58;
    for (int i = 0; i < POCKETS; ++i) {
        // The quarter turn taken off starts pocket 0 at the top, and since y points down, the rest
        // follow clockwise, about 9.73 degrees each.
        const double from = 2 * std::numbers::pi * i / POCKETS - std::numbers::pi / 2;
        const double to = 2 * std::numbers::pi * (i + 1) / POCKETS - std::numbers::pi / 2;
        QPainterPath pocket;
        pocket.moveTo(pocketInner * std::cos(from), pocketInner * std::sin(from));
        pocket.lineTo(pocketOuter * std::cos(from), pocketOuter * std::sin(from));
        pocket.lineTo(pocketOuter * std::cos(to), pocketOuter * std::sin(to));
        pocket.lineTo(pocketInner * std::cos(to), pocketInner * std::sin(to));
        pocket.closeSubpath();
        // Colours go by position, not by the wheel's numbers. As 36 is black, 0 green and 1 red,
        // no two neighbours share a colour.
        const QColor colour = i == 0  ? QColor(0x22, 0xB1, 0x4C)
                              : i % 2 ? QColor(0xED, 0x1C, 0x24)
                                      : QColor(0x10, 0x10, 0x10);
        p.fillPath(pocket, colour);
    }
    QRadialGradient cone(QPointF(-r * 0.15, -r * 0.15), r * 0.6);
    cone.setColorAt(0.0, QColor(0xE8, 0xC0, 0x70));
    cone.setColorAt(1.0, QColor(0x8A, 0x55, 0x20));
    p.setBrush(cone);
    // The pockets' inner edges are straight chords lying slightly inside this circle; the cone,
    // painted after them, covers these and leaves a round edge.
    p.drawEllipse(QPointF(0, 0), pocketInner, pocketInner);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawEllipse(QPointF(0, 0), r * 0.14, r * 0.14);
    // The ball, white, resting in a pocket.
    p.setBrush(Qt::white);
    // The centre is about 0.71 r from the middle, so with its radius of 0.09 r the ball stays
    // within the pocket ring, 0.58 r to 0.86 r.
    p.drawEllipse(QPointF(r * 0.50, -r * 0.50), r * 0.09, r * 0.09);
    return image;
}

QIcon iconOf(const QImage& image) {
    return QIcon(QPixmap::fromImage(image));
}

QIcon applicationIcon() {
    QIcon icon;
    // Each size is drawn afresh, so Qt can pick a close one instead of shrinking a large picture.
    for (int side : {16, 24, 32, 48, 64, 256})
        icon.addPixmap(QPixmap::fromImage(applicationImage(side)));
    return icon;
}

}  // namespace veltrix::window
