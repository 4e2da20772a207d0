#pragma once
// A tab page whose controls keep their designed places, sizes and fonts at scale 1 and grow or
// shrink with the window, all by one factor so the table keeps its proportions. The factor is
// the page's size over its designed size, the smaller of width and height, and never below
// MINIMUM_SCALE: the page asks for that much room, so a small window cuts nothing.
//
// Each control is anchored one of three ways; the room the aspect leaves over goes to:
//   CONTENT  -- both sides equally: the table stays centred (the default);
//   FILL     -- the control itself, to the right and below (the felt);
//   BOTTOM   -- the control's width, and it moves down by the room below (the line under the
//               table).

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace veltrix::window {

class PageScale final : public QObject {
  public:
    static constexpr double MINIMUM_SCALE = 0.75;
    enum class Anchor { CONTENT, FILL, BOTTOM };

    // Takes in every control on `page` as it stands now, at its designed place, and the
    // controls inside plain frames on it. clientArea (the window's client area, which holds
    // the page) has its designed size designedClientArea at scale 1: the page's share of it is
    // measured there, because a hidden page has no reliable size of its own.
    PageScale(QWidget* page, const QWidget* clientArea, const QSize& designedClientArea);

    void anchor(QWidget* control, Anchor anchor);
    double scale() const { return scale_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Control {
        QWidget* widget = nullptr;
        int parent = -1;  // its index here, -1 for the page
        QRect designed;   // in its parent
        QRect designedOnPage;
        Anchor anchor = Anchor::CONTENT;
        QFont font;
        QSize iconSize;  // empty: no icon
        QIcon icon;
        QMargins layoutMargins;
        bool hasLayout = false;
        std::vector<std::pair<QWidget*, int>> fixedHeights;  // rows of its layout
        QRect shownOnPage;                                   // where the latest scaling put it
    };

    void take(QWidget* container, int parent);
    void follow();
    void place(Control& control, double s, const QSize& room);

    QWidget* page_;
    const QWidget* clientArea_;
    QSize designedClientArea_;
    std::vector<Control> controls_;
    QHash<const QWidget*, int> index_;
    double scale_ = 1.0;
};

}  // namespace veltrix::window
