/*
 * Checks choosePlatform against a table of session environments, one test per row. The fixture
 * made by the macro hands each row to a single test body, and the instantiation at the end
 * supplies the rows and their names. In these rows xcb is expected only when a sign of Wayland and
 * an X display are both present, the session type is not x11 and the user has named no platform.
 */
#include "main/platform_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "named_cases.h"

namespace veltrix::window {
namespace {

struct PlatformCase {
    const char* name;
    DisplayEnvironment environment;
    const char* platform;  // empty: Qt's own choice
};

VELTRIX_NAMED_CASES(PlatformChoice, PlatformCase);

TEST_P(PlatformChoice, FromTheEnvironment) {
    EXPECT_EQ(choosePlatform(GetParam().environment), GetParam().platform);
}

constexpr DisplayEnvironment gnomeOnWayland{
    .xdgSessionType = "wayland", .waylandDisplay = "wayland-0", .display = ":0"};

// A field left out of a row keeps its default, so each row names just what its session sets. The
// session type alone does not decide: tty with wayland-1 and :0 expects xcb, while x11 with
// wayland-0 and :0 expects the empty string.
const PlatformCase cases[] = {
    {"GnomeWaylandWithXWayland", gnomeOnWayland, "xcb"},
    {"WaylandSessionVariableAloneWithXWayland",
     {.xdgSessionType = "wayland", .display = ":0"},
     "xcb"},
    {"WaylandDisplayWithoutSessionType", {.waylandDisplay = "wayland-1", .display = ":1"}, "xcb"},
    {"WaylandCompositorStartedFromConsole",
     {.xdgSessionType = "tty", .waylandDisplay = "wayland-1", .display = ":0"},
     "xcb"},
    {"WaylandWithoutXWaylandKeepsQtsChoice",
     {.xdgSessionType = "wayland", .waylandDisplay = "wayland-0"},
     ""},
    {"UserPlatformWinsOnWayland",
     {.qtQpaPlatform = "wayland",
      .xdgSessionType = "wayland",
      .waylandDisplay = "wayland-0",
      .display = ":0"},
     ""},
    {"OffscreenWinsOnWayland",
     {.qtQpaPlatform = "offscreen", .xdgSessionType = "wayland", .display = ":0"},
     ""},
    {"PlatformArgumentWinsOnWayland",
     {.xdgSessionType = "wayland",
      .waylandDisplay = "wayland-0",
      .display = ":0",
      .platformArgument = true},
     ""},
    {"X11SessionKeepsQtsChoice", {.xdgSessionType = "x11", .display = ":0"}, ""},
    {"X11SessionWithStrayWaylandDisplay",
     {.xdgSessionType = "x11", .waylandDisplay = "wayland-0", .display = ":0"},
     ""},
    {"PlainXServer", {.display = ":0"}, ""},
    {"NoDisplayAtAll", {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice, ::testing::ValuesIn(cases),
                         veltrix::test::caseName);

}  // namespace
}  // namespace veltrix::window
