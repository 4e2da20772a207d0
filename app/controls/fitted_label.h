#pragma once
// A label of a few lines, each shown whole on one line.

#include <QFont>
#include <QLabel>
#include <QStringList>

namespace veltrix::window {

// A label of a few lines that are each shown whole on one line: its font shrinks until the
// widest line fits, down to MINIMUM_NUMBER_PIXELS; below that a line ends in "…" and the
// tooltip holds every line whole. A label shown whole may carry a tooltip of its own.
class FittedLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit FittedLabel(const QFont& natural, QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    const QFont& naturalFont() const { return natural_; }
    void setNaturalFont(const QFont& natural);
    bool isElided() const { return elided_; }
    // The tooltip while every line is shown whole: more than the label has room for.
    void setWholeToolTip(const QString& tip);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refit();

    QFont natural_;
    QStringList lines_;
    QString wholeToolTip_;
    bool elided_ = false;
};

}  // namespace veltrix::window
