#pragma once
// A line edit that shows its number whole, or visibly cut with the whole in its tooltip.

#include <QFont>
#include <QLineEdit>

#include "controls/fitted_text.h"

namespace veltrix::window {

// A line edit whose text is always shown whole or visibly cut. text() stays the whole value;
// only the painting changes, and only while the line edit has no focus, so typing still shows
// the caret where it is.
class FittedLineEdit final : public QLineEdit {
    Q_OBJECT

  public:
    FittedLineEdit(const QFont& natural, QWidget* parent = nullptr);

    const QFont& naturalFont() const { return natural_; }
    void setNaturalFont(const QFont& natural);
    const QString& shownText() const { return fitted_.shown; }
    bool isElided() const { return fitted_.elided; }
    // The pixels the text may take: the contents less the line edit's own inner margins.
    int textRoom() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect textRect() const;
    void refit();

    QFont natural_;
    FittedText fitted_;
};

}  // namespace veltrix::window
