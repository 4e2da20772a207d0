/*
 * Scales a page designed in fixed pixels to the size it is given. The constructor has take()
 * record the designed geometry, font, icon and layout margins of the controls; from then on each
 * resize of the page runs follow(), which works out one scale for both directions and hands each
 * control to place(). Scaled values come from the designed records, not from the previous scaled
 * ones, so rounding errors do not add up over many resizes. Parents stand before their children in
 * controls_, and place() depends on that order.
 */
#include "controls/page_scale.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "controls/fitted_label.h"
#include "controls/fitted_line_edit.h"
#include "controls/fitted_text.h"

namespace veltrix::window {

namespace {

// Rounds to the nearest pixel, halves away from zero: 15 at a scale of 1.5 is 22.5 and gives 23.
int scaled(int designed, double s) {
    return static_cast<int>(std::lround(designed * s));
}

QFont scaledFont(QFont font, double s) {
    // A font set in points reports a pixel size of -1, so its point size is scaled instead. Pixel
    // sizes stay at 1 or more, as Qt accepts no smaller one.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), s)));
    } else {
        font.setPointSizeF(font.pointSizeF() * s);
    }
    return font;
}

// The designed font of a control: the fitted ones shrink theirs for long texts.
QFont designedFont(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const FittedLineEdit*>(widget)) return edit->naturalFont();
    if (const auto* label = qobject_cast<const FittedLabel*>(widget)) return label->naturalFont();
    return widget->font();
}

// The fitted controls take the font as their natural one and fit their text again; a plain
// setFont() would be lost at their next refit.
void setDesignedFont(QWidget* widget, const QFont& font) {
    if (auto* edit = qobject_cast<FittedLineEdit*>(widget)) {
        edit->setNaturalFont(font);
    } else if (auto* label = qobject_cast<FittedLabel*>(widget)) {
        label->setNaturalFont(font);
    } else {
        widget->setFont(font);
    }
}

}  // namespace

// The page's controls must exist, at their designed places, before this runs: later ones are not
// recorded and would not scale. They must also live as long as the page can be resized. The page
// owns this object as its QObject parent.
PageScale::PageScale(QWidget* page, const QWidget* clientArea, const QSize& designedClientArea)
    : QObject(page), page_(page), clientArea_(clientArea), designedClientArea_(designedClientArea) {
    take(page, -1);
    page->installEventFilter(this);
}

// The page's controls and those of the plain frames on it, parents before their children.
// Qt's own parts of a control (named qt_...) move with the control.
void PageScale::take(QWidget* container, int parent) {
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() ||
            widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        Control control;
        control.widget = widget;
        control.parent = parent;
        control.designed = widget->geometry();
        // Places are kept relative to the page: a child at (5, 5) in a frame at (10, 20) is
        // recorded at (15, 25).
        control.designedOnPage = control.designed.translated(
            parent < 0 ? QPoint()
                       : controls_[static_cast<std::size_t>(parent)].designedOnPage.topLeft());
        control.font = designedFont(widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !button->icon().isNull()) {
            control.iconSize = button->iconSize();
            control.icon = button->icon();
        }
        if (QLayout* layout = widget->layout()) {
            control.hasLayout = true;
            control.layoutMargins = layout->contentsMargins();
            for (int i = 0; i < layout->count(); ++i) {
                QWidget* row = layout->itemAt(i)->widget();
                // Equal minimum and maximum heights mark a row of fixed height, which the layout
                // cannot scale, so follow() does. Spacers and nested layouts have no widget and
                // are passed over.
                if (row != nullptr && row->minimumHeight() == row->maximumHeight())
                    control.fixedHeights.emplace_back(row, row->minimumHeight());
            }
        }
        control.shownOnPage = control.designedOnPage;
        // Children name their parent by index, which stays valid while controls_ grows. The parent
        // has to be stored before the call of take() below reads its place.
        const int at = static_cast<int>(controls_.size());
        index_.insert(widget, at);
        controls_.push_back(std::move(control));
        // Only an exact QFrame is entered. A subclass, such as a label, is scaled as one control
        // and its children are left to it.
        if (widget->metaObject() == &QFrame::staticMetaObject) take(widget, at);
    }
}

// Only records the choice, which shows from the next resize on.
void PageScale::anchor(QWidget* control, Anchor anchor) {
    const auto found = index_.constFind(control);
    Q_ASSERT(found != index_.constEnd());
    if (found != index_.constEnd()) controls_[static_cast<std::size_t>(*found)].anchor = anchor;
}

bool PageScale::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) follow();
    // Returning false lets the page handle its resize event as usual.
    return false;
}

void PageScale::follow() {
    // What the tab widget takes around the page (its tab bar and frame) does not scale.
    const QSize around = clientArea_->size() - page_->size();
    // With a client area of 800 x 600 and a page of 790 x 570, 10 x 30 goes to the surroundings,
    // so a designed client area of 1000 x 700 means a designed page of 990 x 670.
    const QSize designedPage = designedClientArea_ - around;
    // Also keeps the divisions below from a zero width or height.
    if (designedPage.isEmpty()) return;
    const QSize least(static_cast<int>(std::ceil(designedPage.width() * MINIMUM_SCALE)),
                      static_cast<int>(std::ceil(designedPage.height() * MINIMUM_SCALE)));
    // Raising the minimum can resize the page at once and so call follow() again; the comparison
    // ends that, and the size is read only afterwards.
    if (page_->minimumSize() != least) page_->setMinimumSize(least);

    const QSize size = page_->size();
    // The tighter direction decides. A page designed 1000 x 500 and shown at 1500 x 1000 gets
    // min(1.5, 2.0) = 1.5, which leaves a room of 0 x 250 for the anchors to share out.
    const double s = std::max(MINIMUM_SCALE,
                              std::min(static_cast<double>(size.width()) / designedPage.width(),
                                       static_cast<double>(size.height()) / designedPage.height()));
    const QSize room(std::max(0, size.width() - scaled(designedPage.width(), s)),
                     std::max(0, size.height() - scaled(designedPage.height(), s)));
    // Fonts, icons and margins depend on the scale alone, so a resize that changes only the spare
    // room just moves the controls.
    const bool fontsChange = s != scale_;
    scale_ = s;
    for (Control& control : controls_) {
        if (fontsChange) {
            setDesignedFont(control.widget, s == 1.0 ? control.font : scaledFont(control.font, s));
            if (control.iconSize.isValid()) {
                const QSize iconSize(scaled(control.iconSize.width(), s),
                                     scaled(control.iconSize.height(), s));
                QIcon icon = control.icon;
                if (s != 1.0) {
                    // Drawn from the designed pixels: an icon does not enlarge a pixmap itself.
                    icon.addPixmap(
                        control.icon.pixmap(control.iconSize)
                            .scaled(iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                }
                // The cast holds because take() fills in iconSize for buttons alone.
                auto* button = static_cast<QAbstractButton*>(control.widget);
                button->setIcon(icon);
                button->setIconSize(iconSize);
            }
            if (control.hasLayout) {
                const QMargins& m = control.layoutMargins;
                control.widget->layout()->setContentsMargins(
                    scaled(m.left(), s), scaled(m.top(), s), scaled(m.right(), s),
                    scaled(m.bottom(), s));
                for (const auto& [row, height] : control.fixedHeights)
                    row->setFixedHeight(scaled(height, s));
            }
        }
        place(control, s, room);
    }
}

void PageScale::place(Control& control, double s, const QSize& room) {
    const QRect& d = control.designedOnPage;
    // Edges are scaled rather than widths, so controls that touch in the design still touch. At
    // 1.5 a control from 5 to 10 runs from 8 to 15, 7 wide, though its width alone would round to
    // 8. The far edge is left plus width because QRect::right() is one pixel less.
    int left = scaled(d.left(), s), top = scaled(d.top(), s);
    int right = scaled(d.left() + d.width(), s), bottom = scaled(d.top() + d.height(), s);
    switch (control.anchor) {
        case Anchor::CONTENT:
            // Half the spare room goes on each side, which keeps the content centred as one block.
            left += room.width() / 2;
            right += room.width() / 2;
            top += room.height() / 2;
            bottom += room.height() / 2;
            break;
        case Anchor::FILL:
            // The top left corner stays and the control takes up all the spare room.
            right += room.width();
            bottom += room.height();
            break;
        case Anchor::BOTTOM:
            // Keeps its scaled height and moves down by the whole spare height, while its width
            // grows.
            right += room.width();
            top += room.height();
            bottom += room.height();
            break;
    }
    control.shownOnPage = QRect(left, top, right - left, bottom - top);
    // The parent's shownOnPage is already that of this pass, since parents come first;
    // setGeometry() needs the place relative to it.
    const QPoint parentOnPage =
        control.parent < 0
            ? QPoint()
            : controls_[static_cast<std::size_t>(control.parent)].shownOnPage.topLeft();
    QRect local = control.shownOnPage.translated(-parentOnPage);
    // A caption is never clipped, whatever the font's rounding.
    if (control.widget->metaObject() == &QLabel::staticMetaObject)
        local.setWidth(std::max(local.width(), control.widget->sizeHint().width()));
    control.widget->setGeometry(local);
}

}  // namespace veltrix::window
