#pragma once
// A control placed as the window description places it, under the object name tests and the
// layout look it up by.

#include <QRect>
#include <QString>

namespace veltrix::window {

template <typename Control>
Control* named(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

}  // namespace veltrix::window
