#pragma once
// The role a screen reader meets a painted widget in: a list, a chart. Qt gives a plain widget
// no role of its own, so each such class asks once for an accessibility factory that names it.

#include <QAccessible>
#include <QAccessibleWidget>

namespace veltrix::window {

template <typename Widget, QAccessible::Role ROLE>
QAccessibleInterface* accessibleAs(const QString& /*className*/, QObject* object) {
    if (auto* widget = qobject_cast<Widget*>(object)) return new QAccessibleWidget(widget, ROLE);
    return nullptr;
}

// Called from Widget's constructor: installs the factory the first time only.
template <typename Widget, QAccessible::Role ROLE>
void announceAs() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleAs<Widget, ROLE>);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace veltrix::window
