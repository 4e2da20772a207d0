#include "main/platform_choice.h"

namespace veltrix::window {

namespace {

// Qt takes WAYLAND_DISPLAY as a Wayland session unless the session says it is X11; sway started
// from a console, for one, leaves XDG_SESSION_TYPE at "tty".
bool isWaylandSession(const DisplayEnvironment& environment) {
    if (environment.xdgSessionType == "wayland") return true;
    return environment.xdgSessionType != "x11" && !environment.waylandDisplay.empty();
}

}  // namespace

std::string choosePlatform(const DisplayEnvironment& environment) {
    if (!environment.qtQpaPlatform.empty() || environment.platformArgument) return {};
    if (!isWaylandSession(environment)) return {};
    // Without DISPLAY there is no XWayland to go to; a window that does not stay on top is
    // better than none.
    if (environment.display.empty()) return {};
    return "xcb";
}

}  // namespace veltrix::window
