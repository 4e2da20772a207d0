#include "carnet/carnet_follow.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "carnet/carnet_model.h"

namespace veltrix::window {

CarnetFollow::CarnetFollow(QTableView& grid, const CarnetModel& carnet)
    : QObject(&grid), grid_(grid), viewport_(grid.viewport()), carnet_(carnet) {
    connect(&carnet, &CarnetModel::dataChanged, this, &CarnetFollow::rowsChanged);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, &CarnetFollow::scrolled);
    grid.installEventFilter(this);
    viewport_->installEventFilter(this);
}

void CarnetFollow::rowsChanged() {
    const int rows = carnet_.rowsWritten();
    // A RESET, an undo or an Open: a new carnet starts in view.
    if (rows < rowsSeen_) following_ = true;
    rowsSeen_ = rows;
    if (following_) showLatest();
}

void CarnetFollow::scrolled() {
    if (!scrolling_) following_ = !latestBelowView();
}

bool CarnetFollow::latestBelowView() const {
    const int latest = carnet_.rowsWritten() - 1;
    if (latest < 0) return false;
    return grid_.rowViewportPosition(latest) + grid_.rowHeight(latest) > grid_.viewport()->height();
}

void CarnetFollow::showLatest() {
    const int latest = carnet_.rowsWritten() - 1;
    scrolling_ = true;
    if (latest < 0) {
        grid_.verticalScrollBar()->setValue(0);
    } else {
        // At the bottom of the view, with as many rows before it as fit: a grid that was small
        // when the row came, or has grown since, shows the rows that led to it too.
        const int column = std::max(0, grid_.horizontalHeader()->logicalIndexAt(0));
        grid_.scrollTo(carnet_.index(latest, column), QAbstractItemView::PositionAtBottom);
    }
    scrolling_ = false;
}

void CarnetFollow::goToLatest() {
    const int latest = carnet_.rowsWritten() - 1;
    following_ = true;
    if (latest < 0) {
        showLatest();
        return;
    }
    const int column = std::max(0, grid_.currentIndex().column());
    scrolling_ = true;
    grid_.setCurrentIndex(carnet_.index(latest, column));
    scrolling_ = false;
    showLatest();
}

bool CarnetFollow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_End && key->modifiers() == Qt::ControlModifier) {
            goToLatest();
            return true;
        }
    }
    // A grid shown or resized while following keeps the latest row in view.
    // The viewport is compared as kept: the grid may be half torn down when its last events come.
    if (watched == viewport_ && event->type() == QEvent::Resize && following_) showLatest();
    return false;
}

}  // namespace veltrix::window
