/*
 * Stretches a child widget with its window through an event filter on the child's parent. Each
 * parent resize recomputes the geometry from the designed rectangle, not the current one, so a
 * clamped size recovers once the window grows again.
 */
#include "anchors.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace veltrix::window {

namespace {

// Watches the parent's resizes; owned by the child, so it goes when the child does.
class AllSidesAnchor final : public QObject {
  public:
    AllSidesAnchor(QWidget* child, const QRect& designed, const QWidget* clientArea,
                   const QSize& designedClientArea)
        : QObject(child),
          child_(child),
          designed_(designed),
          clientArea_(clientArea),
          designedClientArea_(designedClientArea) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == child_->parentWidget()) follow();
        return false;
    }

  private:
    void follow() const {
        // With a designed client area of 800x600 now at 900x580, the growth is (100, -20), and a
        // child designed 300x200 becomes 400x180.
        const QSize grown = clientArea_->size() - designedClientArea_;
        child_->setGeometry(designed_.x(), designed_.y(),
                            std::max(0, designed_.width() + grown.width()),
                            std::max(0, designed_.height() + grown.height()));
    }

    QWidget* child_;
    QRect designed_;
    const QWidget* clientArea_;
    QSize designedClientArea_;
};

}  // namespace

void anchorToAllSides(QWidget* child, const QRect& designed, const QWidget* clientArea,
                      const QSize& designedClientArea) {
    // The child needs its parent before this call, because the filter is installed there;
    // clientArea must stay alive while resizes arrive.
    QWidget* parent = child->parentWidget();
    Q_ASSERT(parent != nullptr && clientArea != nullptr);
    child->setGeometry(designed);
    parent->installEventFilter(new AllSidesAnchor(child, designed, clientArea, designedClientArea));
}

}  // namespace veltrix::window
