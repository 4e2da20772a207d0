#include "look/focus_ring.h"

#include "look/palette.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QProxyStyle>
#include <QTabWidget>

namespace veltrix::window {

namespace {

// QFocusFrame asks its own style where and how to stand: above the control (not under it,
// where a control that fills its page would hide it), OUTSIDE pixels wider on each side,
// and with no mask, so that it may paint over the control's edge.
class RingStyle final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return FocusRing::OUTSIDE;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The control a focus widget belongs to: the spin box around its line edit, the scroll area
// around its viewport; a tab widget's tab bar stays itself, not the whole page.
QWidget* controlOf(QWidget* focus) {
    while (QWidget* parent = focus->parentWidget()) {
        if (qobject_cast<QTabWidget*>(parent) != nullptr) break;
        const auto* area = qobject_cast<QAbstractScrollArea*>(parent);
        if (parent->focusProxy() != focus && (area == nullptr || area->viewport() != focus)) break;
        focus = parent;
    }
    return focus;
}

}  // namespace

FocusRing::FocusRing(QWidget* parent) : QFocusFrame(parent) {
    auto* style = new RingStyle();
    style->setParent(this);
    setStyle(style);
}

void FocusRing::follow(QWidget* focus) {
    setWidget(focus != nullptr ? controlOf(focus) : nullptr);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (widget() == nullptr) return;
    QPainter painter(this);
    // The frame is OUTSIDE pixels larger than the control on each side: from its edge in, a
    // black line, two yellow pixels (the last one out and the control's own edge), a black line.
    const QRect outer = rect();
    painter.setPen(Qt::NoPen);
    const auto band = [&](int inset, int width, const QColor& colour) {
        const QRect r = outer.adjusted(inset, inset, -inset, -inset);
        painter.setBrush(colour);
        painter.drawRect(r.left(), r.top(), r.width(), width);
        painter.drawRect(r.left(), r.bottom() - width + 1, r.width(), width);
        painter.drawRect(r.left(), r.top(), width, r.height());
        painter.drawRect(r.right() - width + 1, r.top(), width, r.height());
    };
    band(0, 1, palette::RING_LINE);
    band(1, 2, palette::RING_BAND);
    band(OUTSIDE + 1, 1, palette::RING_LINE);
}

}  // namespace veltrix::window
