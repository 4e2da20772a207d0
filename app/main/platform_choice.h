// platform_choice: which Qt platform VELTRIX asks for at start, from the environment alone.
// The window promises to stay on top of the table's other windows. A Wayland client cannot keep
// itself above others, so on a Wayland desktop that also runs XWayland VELTRIX starts as an X11
// (xcb) client, where the desktop honours the stay-on-top hint. A platform the user chose
// always wins. No Qt here, so the choice is tested as a plain function.
#pragma once

#include <string>
#include <string_view>

namespace veltrix::window {

// The start-up environment, one field per variable; an unset variable reads empty.
struct DisplayEnvironment {
    std::string_view qtQpaPlatform{};   // QT_QPA_PLATFORM
    std::string_view xdgSessionType{};  // XDG_SESSION_TYPE
    std::string_view waylandDisplay{};  // WAYLAND_DISPLAY
    std::string_view display{};         // DISPLAY
    bool platformArgument = false;      // -platform given on the command line
};

// The value to give QT_QPA_PLATFORM before the application is built, or empty to leave the
// choice to Qt.
std::string choosePlatform(const DisplayEnvironment& environment);

}  // namespace veltrix::window
