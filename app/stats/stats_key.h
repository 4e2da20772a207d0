#pragma once
// One cell of the STATS tab: a number, dozen, column or side, shaded by its z, with how long it
// has been away in bold. A number's caption sits in a chip of its wheel colour, as on the
// table; a group's cell adds its z under the absence. A sleeper is ringed.

#include <QColor>
#include <QString>
#include <QWidget>

namespace veltrix::window {

struct StatsKeyLook {
    QString caption;  // "17", "D1", "RED"
    QColor chip;      // a number's wheel colour, or red's or black's; invalid otherwise
    QString figure;   // the absence
    QString note;     // a group's z; empty for a number
    QColor shade;
    bool sleeper = false;

    bool operator==(const StatsKeyLook&) const = default;
};

class StatsKey final : public QWidget {
    Q_OBJECT

  public:
    explicit StatsKey(QWidget* parent = nullptr);

    void show(const StatsKeyLook& look);
    const StatsKeyLook& look() const { return look_; }
    // Whether every text fits its room whole at the font the cell has now.
    bool readsWhole() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Places {
        QRectF caption, figure, note;
    };
    Places places() const;

    StatsKeyLook look_;
};

}  // namespace veltrix::window
