// When a capture of a spin typed in another window is open, on a clock the test moves; and
// which desktops allow one.

#include <gtest/gtest.h>

#include <string>

#include "handsfree/spin_capture.h"

namespace veltrix::window {
namespace {

using Step = SpinCapture::Step;

TEST(SpinCapture, OpensAtTheShortcutAndClosesAtEnterOrEscape) {
    SpinCapture capture;
    EXPECT_EQ(capture.key(CaptureKey::DIGIT, 0), Step::IGNORE);
    capture.start(100);
    EXPECT_TRUE(capture.open());
    EXPECT_EQ(capture.key(CaptureKey::DIGIT, 200), Step::TYPE);
    EXPECT_EQ(capture.key(CaptureKey::BACKSPACE, 300), Step::TYPE);
    EXPECT_EQ(capture.key(CaptureKey::ENTER, 400), Step::ENTER);
    EXPECT_FALSE(capture.open());
    EXPECT_EQ(capture.key(CaptureKey::DIGIT, 500), Step::IGNORE);

    capture.start(600);
    EXPECT_EQ(capture.key(CaptureKey::ESCAPE, 700), Step::CANCEL);
    EXPECT_FALSE(capture.open());
    EXPECT_EQ(capture.key(CaptureKey::ENTER, 800), Step::IGNORE);
}

// Four seconds without a key, from the shortcut or from the latest key.
TEST(SpinCapture, FourSecondsWithoutAKeyCloseIt) {
    struct Case {
        const char* name;
        std::int64_t lastKey;  // after the start at 0; -1 for none
        std::int64_t now;
        bool stillOpen;
    };
    const Case cases[] = {
        {"a moment before the 4 seconds", -1, 3999, true},
        {"at the 4 seconds", -1, 4000, false},
        {"long after", -1, 60'000, false},
        {"a key moves the end", 3000, 6999, true},
        {"4 seconds after the key", 3000, 7000, false},
    };
    for (const Case& c : cases) {
        SpinCapture capture;
        capture.start(0);
        if (c.lastKey >= 0) {
            ASSERT_EQ(capture.key(CaptureKey::DIGIT, c.lastKey), Step::TYPE) << c.name;
        }
        EXPECT_EQ(capture.expire(c.now), !c.stillOpen) << c.name;
        EXPECT_EQ(capture.open(), c.stillOpen) << c.name;
        EXPECT_FALSE(capture.expire(c.now)) << c.name << ": ends once";
    }
}

TEST(SpinCapture, AKeyAfterTheFourSecondsFindsItClosed) {
    SpinCapture capture;
    capture.start(0);
    EXPECT_EQ(capture.key(CaptureKey::ENTER, 4000), Step::IGNORE);
    EXPECT_FALSE(capture.open());
}

TEST(SpinCapture, TheShortcutAgainStartsTheFourSecondsAnew) {
    SpinCapture capture;
    capture.start(0);
    capture.start(3000);
    EXPECT_EQ(capture.deadline(), 7000);
    EXPECT_FALSE(capture.expire(6999));
    capture.stop();
    EXPECT_FALSE(capture.open());
}

TEST(AnyWindowProblem, OnlyAnX11DisplayOutsideWaylandWatchesOtherWindows) {
    struct Case {
        const char* session;
        const char* waylandDisplay;
        const char* platform;
        const char* said;  // a phrase of the reason; empty when it works
    };
    const Case cases[] = {
        {"x11", "", "xcb", ""},
        {"", "", "xcb", ""},
        {"x11", "wayland-0", "xcb", ""},                     // the session's word wins, as at start
        {"wayland", "wayland-0", "xcb", "Wayland desktop"},  // XWayland sees no other keys
        {"wayland", "", "xcb", "Wayland desktop"},
        {"tty", "wayland-1", "xcb", "Wayland desktop"},
        {"wayland", "wayland-0", "wayland", "Wayland desktop"},
        {"", "", "wayland", "Wayland desktop"},
        {"x11", "", "offscreen", "Qt platform \"offscreen\""},
    };
    for (const Case& c : cases) {
        const std::string problem = anyWindowProblem(c.session, c.waylandDisplay, c.platform);
        const std::string said = c.said;
        if (said.empty()) {
            EXPECT_EQ(problem, "") << c.session << " " << c.platform;
        } else {
            EXPECT_NE(problem.find(said), std::string::npos) << c.session << ": " << problem;
        }
    }
}

}  // namespace
}  // namespace veltrix::window
