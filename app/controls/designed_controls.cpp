/*
 * Builds plain Qt widgets from a name, a place and a few looks. Each builder passes its new widget
 * through named(), which sets the object name and geometry and returns the same pointer, so
 * ownership stays with the parent given to the constructor.
 */
#include "controls/designed_controls.h"

#include <QLocale>

#include <algorithm>

#include "table_settings.h"

namespace veltrix::window {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

QFrame* panel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
    auto* frame = named(new QFrame(parent), name, place);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    // A child widget leaves its background to its parent unless it fills it itself, so without
    // this the colour would not show.
    frame->setAutoFillBackground(true);
    setColour(frame, QPalette::Window, colour);
    return frame;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& place,
                const QFont* font) {
    auto* label = named(new QLabel(text, parent), name, place);
    if (font != nullptr) label->setFont(*font);
    // Measured after the font is set. A place 40 wide with a hint of 52 becomes 52 wide; its left
    // edge and height stay.
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
    return label;
}

QSpinBox* spinEdit(QWidget* parent, const char* name, const QRect& place, int value) {
    auto* spin = named(new QSpinBox(parent), name, place);
    spin->setLocale(QLocale::c());
    spin->setRange(0, TableSettings::LIMIT_MAX);
    spin->setValue(value);
    return spin;
}

}  // namespace veltrix::window
