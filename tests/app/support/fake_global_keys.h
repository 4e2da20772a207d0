#pragma once
// A fake desktop for spins from any window: it holds the one shortcut VELTRIX grabs and the
// capture's keys while they are grabbed, and the test presses keys there as the player would.
// They reach VELTRIX only while it holds them.

#include <QKeySequence>
#include <QList>

#include <memory>
#include <optional>

#include "handsfree/global_keys.h"

namespace veltrix::window::test {

// What the fake desktop holds for VELTRIX; it outlives the keys, so a test reads it after the
// window has gone.
struct Desktop {
    std::optional<QKeySequence> shortcut;  // the shortcut VELTRIX holds
    bool capturing = false;                // the capture keys held
    QList<QKeySequence> heldElsewhere;     // shortcuts another program holds
    int captures = 0;
};

class FakeGlobalKeys final : public veltrix::window::GlobalKeys {
  public:
    explicit FakeGlobalKeys(std::shared_ptr<Desktop> desktop) : desktop_(std::move(desktop)) {}

    QString unavailable() const override { return {}; }
    Grab grabShortcut(const QKeySequence& shortcut) override {
        if (desktop_->heldElsewhere.contains(shortcut)) return Grab::HELD_ELSEWHERE;
        desktop_->shortcut = shortcut;
        return Grab::TAKEN;
    }
    void releaseShortcut() override { desktop_->shortcut.reset(); }
    bool startCapture() override {
        desktop_->capturing = true;
        ++desktop_->captures;
        return true;
    }
    void endCapture() override { desktop_->capturing = false; }

    // The player at the desktop: the keys reach VELTRIX only while it holds them.
    void pressShortcut() {
        if (desktop_->shortcut) emit shortcutPressed();
    }
    void press(int key) {
        if (desktop_->capturing) emit captureKeyPressed(key);
    }

  private:
    std::shared_ptr<Desktop> desktop_;
};

}  // namespace veltrix::window::test
