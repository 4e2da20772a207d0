#pragma once
// The window's one status line, under its controls: where the journal and the settings say what
// they cannot do while play goes on. It appears with the first thing said, and the window grows
// by its height so that the controls keep their places.

class QMainWindow;
class QStatusBar;
class QString;

namespace veltrix::window {

// The status line of `window`, shown from now on.
QStatusBar& statusLine(QMainWindow& window);

// Shows `text` in the status line of `window`, the whole of it in the tooltip (`detail`).
void sayOnStatusLine(QMainWindow& window, const QString& text, const QString& detail);

// The status line's height while it is shown, else 0.
int statusLineHeight(const QMainWindow& window);

}  // namespace veltrix::window
