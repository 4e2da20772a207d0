#pragma once
// The look of the main menu: each entry shows its icon at the icon's own size, and the menu
// bar shows icon and caption side by side. (Left alone, the toolkit shrinks menu icons to
// 16 pixels and shows a menu-bar entry that has an icon as the icon only.)

#include <QProxyStyle>

namespace veltrix::window {

class MenuStyle final : public QProxyStyle {
  public:
    // The largest icon of a drop-down menu and of the menu bar, in pixels.
    static constexpr int MENU_ICON_SIDE = 29;
    static constexpr int MENU_BAR_ICON_SIDE = 21;

    MenuStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace veltrix::window
