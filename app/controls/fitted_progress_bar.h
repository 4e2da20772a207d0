#pragma once
// A progress bar whose text is always shown whole: its font shrinks until the text fits, down

// place, the accessible description. A study's 20-digit seed is the long case.

#include <QProgressBar>

namespace veltrix::window {

class FittedProgressBar final : public QProgressBar {
    Q_OBJECT

  public:
    using QProgressBar::QProgressBar;

    // What the bar shows now, and whether it had to be cut.
    QString shownText() const;
    bool isElided() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltrix::window
