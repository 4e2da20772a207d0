#pragma once
// The carnet grid follows play: after each new row it shows the latest row, unless the player
// has scrolled away from it, in which case it stays put until they scroll back to the end.
// Ctrl+End goes to the latest written row (the grid's last row is an empty one until the carnet
// is full).

#include <QObject>

class QTableView;

namespace veltrix::window {

class CarnetModel;

class CarnetFollow final : public QObject {
  public:
    CarnetFollow(QTableView& grid, const CarnetModel& carnet);

    // The latest written row into view and the current cell onto it, in the current column.
    void goToLatest();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rowsChanged();
    void scrolled();
    void showLatest();
    // Some written row lies below the view: the player has scrolled away from the end.
    bool latestBelowView() const;

    QTableView& grid_;
    QObject* viewport_;  // the grid's viewport, whose resizes keep the latest row in view
    const CarnetModel& carnet_;
    int rowsSeen_ = 0;
    bool following_ = true;
    bool scrolling_ = false;  // the grid is being scrolled from here, not by the player
};

}  // namespace veltrix::window
