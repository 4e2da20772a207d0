#pragma once
// The reality check's box: what the evening has cost and how long it has lasted, with "Stop
// here" (the default) and "Go on". It ignores keys for its first second, so that an Enter typed
// for a spin as it appears does not answer it; Escape and the title bar's close do nothing,
// so the player answers it. A screen reader reads it as an alert, its text as its description.

#include <QMessageBox>

#include <cstdint>
#include <functional>

#include "reality_check.h"

namespace veltrix::window {

class RealityCheckBox final : public QMessageBox {
    Q_OBJECT

  public:
    // `steadyMs`: a steady clock in milliseconds, for the first second.
    RealityCheckBox(const QString& text, std::function<std::int64_t()> steadyMs, QWidget* parent);
    // Shows the box until the player answers: true for "Go on".
    bool askGoOn();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    guard::KeyGrace grace_;
    QPushButton* stop_ = nullptr;
    QPushButton* goOn_ = nullptr;
};

}  // namespace veltrix::window
