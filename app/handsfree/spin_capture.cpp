#include "handsfree/spin_capture.h"

namespace veltrix::window {

void SpinCapture::start(std::int64_t nowMs) {
    open_ = true;
    lastKeyMs_ = nowMs;
}

SpinCapture::Step SpinCapture::key(CaptureKey key, std::int64_t nowMs) {
    // A key that comes after the 4 seconds, before the timer said so, finds the capture shut.
    if (expire(nowMs) || !open_) return Step::IGNORE;
    lastKeyMs_ = nowMs;
    switch (key) {
        case CaptureKey::DIGIT:
        case CaptureKey::BACKSPACE:
            return Step::TYPE;
        case CaptureKey::ENTER:
            open_ = false;
            return Step::ENTER;
        case CaptureKey::ESCAPE:
            open_ = false;
            return Step::CANCEL;
    }
    return Step::IGNORE;
}

bool SpinCapture::expire(std::int64_t nowMs) {
    if (!open_ || nowMs < deadline()) return false;
    open_ = false;
    return true;
}

std::string anyWindowProblem(std::string_view xdgSessionType, std::string_view waylandDisplay,
                             std::string_view platform) {
    // As at start (main/platform_choice.cpp): a session that says nothing of itself but has a
    // Wayland display is a Wayland one.
    const bool wayland =
        xdgSessionType == "wayland" || (xdgSessionType != "x11" && !waylandDisplay.empty());
    if (wayland || platform == "wayland") {
        return "This is a Wayland desktop: it hands the keys typed in another window to that "
               "window alone, so VELTRIX cannot see them. Spins from any window need an X11 "
               "session (\"GNOME on Xorg\", \"Plasma (X11)\" at the login screen).";
    }
    if (platform != "xcb") {
        return "VELTRIX is not shown on an X11 display here (Qt platform \"" +
               std::string(platform) + "\"), so it cannot watch keys typed in other windows.";
    }
    return {};
}

}  // namespace veltrix::window
