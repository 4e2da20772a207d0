#include "form/window_place.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

#include "controls/status_line.h"
#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

// Far beyond any screen, and well inside what a window's geometry holds.
constexpr int FAR = 1 << 15;

const QString LEFT = QStringLiteral("window/left");
const QString TOP = QStringLiteral("window/top");
const QString WIDTH = QStringLiteral("window/width");
const QString HEIGHT = QStringLiteral("window/height");
const QString MAXIMIZED = QStringLiteral("window/maximized");

}  // namespace

void restoreWindowPlace(QMainWindow& window, const SettingsStore& settings) {
    const QSize size(settings.number(WIDTH, 1, FAR).value_or(window.width()),
                     settings.number(HEIGHT, 1, FAR).value_or(window.height()));
    window.resize(size);
    const QPoint place(settings.number(LEFT, -FAR, FAR).value_or(window.x()),
                       settings.number(TOP, -FAR, FAR).value_or(window.y()));
    if (QGuiApplication::screenAt(QRect(place, window.size()).center()) != nullptr)
        window.move(place);
    if (settings.flag(MAXIMIZED).value_or(false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void saveWindowPlace(const QMainWindow& window, SettingsStore& settings) {
    const bool maximized = window.isMaximized();
    // A maximized window keeps the place it had before, to go back to.
    const QRect place = maximized ? window.normalGeometry() : window.geometry();
    const QPoint corner = maximized ? place.topLeft() : window.pos();
    settings.setNumber(LEFT, corner.x());
    settings.setNumber(TOP, corner.y());
    settings.setNumber(WIDTH, place.width());
    // The status line grows the window when it appears; the next run starts without it.
    settings.setNumber(HEIGHT, std::max(1, place.height() - statusLineHeight(window)));
    settings.setFlag(MAXIMIZED, maximized);
}

}  // namespace veltrix::window
