/*
 * Builds a modal two-button question and holds back its keys while a grace period runs. The
 * constructor sets up the buttons, and askGoOn starts the grace, filters the application's events
 * while the box is open and turns the clicked button into a bool.
 */
#include "form/reality_check_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "controls/message_text.h"

namespace veltrix::window {

RealityCheckBox::RealityCheckBox(const QString& text, std::function<std::int64_t()> steadyMs,
                                 QWidget* parent)
    : QMessageBox(QMessageBox::Information, tr("Reality check"), breakableText(text),
                  QMessageBox::NoButton, parent),
      grace_(std::move(steadyMs)) {
    setObjectName(QStringLiteral("RealityCheck"));
    setAccessibleName(tr("reality check"));
    setAccessibleDescription(text);
    stop_ = addButton(tr("&Stop here"), QMessageBox::AcceptRole);
    stop_->setObjectName(QStringLiteral("RealityCheckStop"));
    goOn_ = addButton(tr("&Go on"), QMessageBox::ActionRole);
    goOn_->setObjectName(QStringLiteral("RealityCheckGoOn"));
    setDefaultButton(stop_);
    // No escape button: Escape and the close of the title bar leave the question open.
    setEscapeButton(static_cast<QAbstractButton*>(nullptr));
}

// Anything but a click on goOn_ gives false, so an unanswered box counts as stopping.
bool RealityCheckBox::askGoOn() {
    grace_.opened();
    // Set on the application because keys go to the focused button, not to the box itself.
    qApp->installEventFilter(this);
    exec();
    qApp->removeEventFilter(this);
    return clickedButton() == goOn_;
}

bool RealityCheckBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Releases count too: a focused button clicks when Space is let go.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return false;
    // True swallows the key, so during the grace it reaches no button.
    return !grace_.acceptsKeys();
}

}  // namespace veltrix::window
