#pragma once
// The focus made visible on every control, in the window's own colours: a band of yellow
// between two black lines around the control with the focus, drawn half outside and half over
// its edge, so it shows on the teal felt, the green band, the grey options page and a grid that
// fills its page alike. A QFocusFrame follows the control as it moves, resizes or hides, and
// stays out of the accessibility tree.

#include <QColor>
#include <QFocusFrame>

namespace veltrix::window {

class FocusRing final : public QFocusFrame {
    Q_OBJECT

  public:
    // Pixels the ring reaches outside the control; as many again lie over its edge.
    static constexpr int OUTSIDE = 2;

    explicit FocusRing(QWidget* parent = nullptr);

    // Rings the control that `focus` stands for (a spin box for its line edit), or nothing.
    void follow(QWidget* focus);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltrix::window
