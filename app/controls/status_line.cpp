/*
 * Makes a window's status bar on first use and finds it again by object name, so no pointer is
 * kept between calls.
 */
#include "controls/status_line.h"

#include <QMainWindow>
#include <QStatusBar>

namespace veltrix::window {

namespace {

const QString LINE_NAME = QStringLiteral("StatusLine");

}  // namespace

QStatusBar& statusLine(QMainWindow& window) {
    QStatusBar* bar = window.findChild<QStatusBar*>(LINE_NAME);
    if (bar == nullptr) {
        bar = window.statusBar();
        bar->setObjectName(LINE_NAME);
        bar->setSizeGripEnabled(false);
        bar->show();
        // Only on creation, so later messages do not grow the window again.
        window.resize(window.width(), window.height() + bar->sizeHint().height());
    }
    return *bar;
}

void sayOnStatusLine(QMainWindow& window, const QString& text, const QString& detail) {
    QStatusBar& bar = statusLine(window);
    bar.showMessage(text);
    bar.setToolTip(detail);
}

int statusLineHeight(const QMainWindow& window) {
    const auto* bar = window.findChild<QStatusBar*>(LINE_NAME);
    // Measuring never creates the bar; isHidden(), unlike !isVisible(), stays false while the
    // window itself is not yet shown.
    return bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

}  // namespace veltrix::window
