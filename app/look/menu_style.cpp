/*
 * Changes the base style in two respects: the icon size in menus and menu bars, and the layout of
 * a menu-bar entry that has both icon and caption. Measuring and painting must agree:
 * sizeFromContents() asks for icon, gap and caption, and drawControl() works out the same block
 * and centres it in the entry. Whatever else comes in goes on to the base style as it is.
 */
#include "look/menu_style.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace veltrix::window {

namespace {

constexpr int ICON_TEXT_GAP = 4;

// Also false for a null option or one of another type, where the cast gives null. Callers that got
// true may repeat the cast without a check.
bool isMenuBarItemWithIcon(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item != nullptr && !item->icon.isNull() && !item->text.isEmpty();
}

// The icon's own size, never blown up beyond it.
QSize naturalSize(const QIcon& icon, int side) {
    return icon.actualSize(QSize(side, side));
}

}  // namespace

MenuStyle::MenuStyle() : QProxyStyle() {}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // The widget may be null; the casts then give null too and the base style answers.
    if (metric == PM_SmallIconSize) {
        if (qobject_cast<const QMenu*>(widget) != nullptr) return MENU_ICON_SIDE;
        if (qobject_cast<const QMenuBar*>(widget) != nullptr) return MENU_BAR_ICON_SIDE;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    if (type != CT_MenuBarItem || !isMenuBarItemWithIcon(option)) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QSize icon = naturalSize(item->icon, MENU_BAR_ICON_SIDE);
    const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    // An icon 21 wide and a caption 60 wide ask for 21 + 4 + 60 = 85. A change here needs the same
    // change to blockWidth in drawControl(), or the caption no longer fits.
    const QSize contents(icon.width() + ICON_TEXT_GAP + text.width(),
                         std::max(icon.height(), text.height()));
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (element != CE_MenuBarItem || !isMenuBarItemWithIcon(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The base style paints the entry's background (and its hover or open look) ...
    QStyleOptionMenuItem background = *item;
    // Emptied in a copy, since the base style would otherwise draw its own icon or caption beneath
    // the block painted below.
    background.text.clear();
    background.icon = QIcon();
    QProxyStyle::drawControl(element, &background, painter, widget);

    // ... and the icon and caption go side by side, centred as one block.
    const QSize icon = naturalSize(item->icon, MENU_BAR_ICON_SIDE);
    const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    const int blockWidth = icon.width() + ICON_TEXT_GAP + text.width();
    const QRect area = item->rect;
    // A block of 85 in an entry of 101 starts 8 pixels in.
    const int left = area.left() + (area.width() - blockWidth) / 2;
    const QIcon::Mode mode = (item->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    // The device's pixel ratio gives the pixmap enough pixels for a dense screen while it still
    // covers only the size of `icon`.
    const QPixmap pixmap = item->icon.pixmap(icon, painter->device()->devicePixelRatio(), mode);
    painter->drawPixmap(left, area.top() + (area.height() - icon.height()) / 2, pixmap);

    const QRect textRect(left + icon.width() + ICON_TEXT_GAP, area.top(), text.width(),
                         area.height());
    // Both flags are needed: an entry that is selected but not sunken keeps the ordinary button
    // text colour.
    const bool highlighted = (item->state & State_Selected) && (item->state & State_Sunken);
    drawItemText(painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                 item->palette, item->state & State_Enabled, item->text,
                 highlighted ? QPalette::HighlightedText : QPalette::ButtonText);
}

}  // namespace veltrix::window
