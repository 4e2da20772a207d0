#pragma once
// The window's size and place, kept between runs (settings/settings_store.h) under "window/":
// its frame's top-left corner, its size without the status line, and whether it was maximized.
// A place on no screen there is now (a screen unplugged) leaves the window where it starts.

class QMainWindow;

namespace veltrix::window {

class SettingsStore;

void restoreWindowPlace(QMainWindow& window, const SettingsStore& settings);
void saveWindowPlace(const QMainWindow& window, SettingsStore& settings);

}  // namespace veltrix::window
