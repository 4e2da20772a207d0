#pragma once
// A child anchored to all four sides of its parent: it keeps the distances to the parent's
// edges that it had when the window had its designed size, so it stretches and shrinks with
// the window while its siblings keep their places.

#include <QRect>
#include <QSize>

class QWidget;

namespace veltrix::window {

// Places child at designed while clientArea (the window's client area, which holds the
// child's parent) has its designed size, and grows or shrinks the child by as much as the
// client area grows or shrinks. The growth is measured on the client area because a hidden
// parent (a tab page not shown yet) has no reliable size of its own.
void anchorToAllSides(QWidget* child, const QRect& designed, const QWidget* clientArea,
                      const QSize& designedClientArea);

}  // namespace veltrix::window
