/*
 * Builds the window's fonts, most of them through one helper that lists the designed family first
 * and its substitutes after it, with sizes in pixels so that they do not follow the screen's dots
 * per inch.
 */
#include "look/fonts.h"

#include <QStringList>

namespace veltrix::window {

namespace {

// These lists are built during static initialisation, so the functions below are for use from
// main() on, not from another file's global initialisers.
const QStringList SANS_SUBSTITUTES{"Liberation Sans", "DejaVu Sans"};
const QStringList SERIF_SUBSTITUTES{"Liberation Serif", "DejaVu Serif"};

QFont font(const QString& designed, const QStringList& substitutes, int pixels, bool bold = false) {
    QFont f;
    f.setFamilies(QStringList{designed} + substitutes);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont windowFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 13);
}
QFont trackBarCaptionFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 11);
}
QFont spinListFont() {
    return font("Microsoft YaHei", SANS_SUBSTITUTES, 13);
}
QFont historyFont() {
    return font("Segoe UI", SANS_SUBSTITUTES, 11, true);
}
QFont advisedBetsFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 12, true);
}
QFont studyFigureFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 11);
}
QFont studyNoteFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 10);
}
QFont statsCellFont() {
    return font("Trebuchet MS", SANS_SUBSTITUTES, 10);
}
QFont narrowOf(const QFont& font) {
    QFont narrow = font;
    // Replaces the whole family list: with the designed face still in front, Qt would pick that
    // one wherever it is installed.
    narrow.setFamilies(
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    return narrow;
}
QFont menuIconFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(24);
    f.setBold(true);
    return f;
}
QFont carnetFont() {
    // Three steps here: Cambria Math, then Cambria, then the serif substitutes.
    return font("Cambria Math", QStringList{"Cambria"} + SERIF_SUBSTITUTES, 13, true);
}

}  // namespace veltrix::window
