#pragma once
// Spins from any window: while the switch is on, the player's one shortcut is watched on the
// whole desktop; pressing it opens a capture (spin_capture.h) that borrows the digits,
// Backspace, Enter and Escape until Enter, Escape or 4 seconds without a key, then gives them
// back at once. Each key is handed on by a signal, for the window to type at the table as if
// the key had been pressed there; nothing here activates a window or decides a spin.

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "handsfree/global_keys.h"
#include "handsfree/spin_capture.h"

class QTimer;

namespace veltrix::window {

class AnyWindowSpins final : public QObject {
    Q_OBJECT

  public:
    // Milliseconds on a steady clock.
    using Clock = std::function<std::int64_t()>;

    static QKeySequence defaultShortcut() { return QKeySequence(QStringLiteral("Ctrl+Alt+Space")); }

    AnyWindowSpins(std::unique_ptr<GlobalKeys> keys, QObject* parent = nullptr);
    ~AnyWindowSpins() override;

    // Another desktop's keys (a test's fake): the switch goes off first.
    void setKeys(std::unique_ptr<GlobalKeys> keys);
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Why the switch cannot be on here; empty when it can.
    QString unavailable() const { return keys_->unavailable(); }
    // Watches `shortcut` from now on, in place of any before: empty when it is watched, else
    // why not, in words that ask the player to choose another where that helps. A refusal
    // leaves the switch off.
    QString switchOn(const QKeySequence& shortcut);
    // Gives back the shortcut and any capture's keys.
    void switchOff();
    bool isOn() const { return on_; }
    bool capturing() const { return capture_.open(); }

    // Ends the capture if 4 seconds went by without a key (its timer calls it).
    void checkTimeout();

  signals:
    void captureStarted();
    // A capture key, for the typed number: Qt::Key_0 .. Key_9, Key_Backspace, Key_Return or
    // Key_Escape. Return and Escape come after the keys were given back.
    void keyTyped(int key);
    // The capture ended without Enter: Escape, or the 4 seconds.
    void captureCancelled();
    // The keys changed, and with them whether the switch can be on.
    void availabilityChanged();

  private:
    void connectKeys();
    void startCapture();
    void captureKey(int key);
    void endCapture();
    void armTimer();

    std::unique_ptr<GlobalKeys> keys_;
    Clock clock_;
    SpinCapture capture_;
    QTimer* timeout_ = nullptr;
    bool on_ = false;
};

}  // namespace veltrix::window
