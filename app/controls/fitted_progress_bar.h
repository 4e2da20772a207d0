#pragma once
// A progress bar whose text is shown whole: its font shrinks until the text fits, down to a
// readable size. Where even that is too narrow, a short form of the text stands in, and only
// when that too is too wide does the text end in "…". A study's 20-digit seed is the long case:
// "seed 18446744073709551615" is drawn as the number alone.

#include <QProgressBar>

namespace veltrix::window {

struct FittedText;

class FittedProgressBar final : public QProgressBar {
    Q_OBJECT

  public:
    using QProgressBar::QProgressBar;

    // The text in its full form (as setFormat takes it) and in a short one, drawn when the
    // full one does not fit; an empty short form has none.
    void setFormats(const QString& full, const QString& shortForm);

    // What the bar shows now, and whether it had to be cut.
    QString shownText() const;
    bool isElided() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FittedText fitted() const;

    QString shortForm_;
};

}  // namespace veltrix::window
