#pragma once
// A spin typed while another window keeps the focus, as time and keys pass: the capture starts
// at the player's shortcut and ends at Enter, at Escape, or when 4 seconds go by without a key,
// so that the keys it borrows from the desktop go back soon. What the digits make is the table's
// business (the typed number beside RND); this only says when the capture is open. No Qt, so
// the clock is a number a test moves.
//
// Also here: whether spins from another window can work at all on this desktop.

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::window {

enum class CaptureKey { DIGIT, BACKSPACE, ENTER, ESCAPE };

class SpinCapture {
  public:
    static constexpr std::int64_t IDLE_LIMIT_MS = 4000;  // without a key, the capture ends

    // What to do with a key the capture was given.
    enum class Step {
        TYPE,    // hand it to the typed number; the capture stays open
        ENTER,   // hand it to the typed number; the capture has ended
        CANCEL,  // the capture has ended; what was typed goes
        IGNORE,  // no capture is open
    };

    bool open() const { return open_; }
    // Opens the capture (again: its 4 seconds start anew). Times are milliseconds on a steady
    // clock.
    void start(std::int64_t nowMs);
    Step key(CaptureKey key, std::int64_t nowMs);
    // Ends the capture when 4 seconds went by without a key; true when it ended now.
    bool expire(std::int64_t nowMs);
    // When the capture ends for want of a key, while it is open.
    std::int64_t deadline() const { return lastKeyMs_ + IDLE_LIMIT_MS; }
    // Ends it from outside: the switch went off, the window is closing.
    void stop() { open_ = false; }

  private:
    bool open_ = false;
    std::int64_t lastKeyMs_ = 0;
};

// Why spins cannot be entered from another window here; empty when they can. `xdgSessionType`
// and `waylandDisplay` are the environment's XDG_SESSION_TYPE and WAYLAND_DISPLAY, `platform`
// Qt's platform ("xcb", "wayland", "offscreen"). A Wayland desktop sends its keys to Wayland
// windows only, so even an X11 client's grabs there see none of the casino's.
std::string anyWindowProblem(std::string_view xdgSessionType, std::string_view waylandDisplay,
                             std::string_view platform);

}  // namespace veltrix::window
