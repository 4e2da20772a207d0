#pragma once
// The controls of the window description, made as it describes them: each under the object
// name tests and the layout look it up by, at its place (left, top, width, height in its
// parent), with its colours.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QSpinBox>
#include <QString>

namespace veltrix::window {

template <typename Control>
Control* named(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A raised panel filled with `colour`.
QFrame* panel(QWidget* parent, const char* name, const QRect& place, const QColor& colour);

// A caption that sizes itself to its text, as designed captions were measured in the designed
// font: a substitute font must not clip them.
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& place,
                const QFont* font = nullptr);

// A box of a whole number 0..LIMIT_MAX, in the digits of the C locale whatever the desktop.
QSpinBox* spinEdit(QWidget* parent, const char* name, const QRect& place, int value);

}  // namespace veltrix::window
