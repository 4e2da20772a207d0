#pragma once
// Keys watched while another window has the focus: the window's own small interface over what
// the desktop offers, so that X11 (xcb_global_keys.h) is one implementation, a Windows build's
// RegisterHotKey can be another, and a test hands in a fake. It watches two things, and no
// other key is ever read:
//   - one shortcut, chosen by the player, while "spins from any window" is on;
//   - during a capture (at most 4 seconds, spin_capture.h): the digits of the main row and of
//     the keypad, Backspace, Enter (Return and the keypad's) and Escape.
// Never the whole keyboard, and the focus stays where it is.

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <memory>

namespace veltrix::window {

class GlobalKeys : public QObject {
    Q_OBJECT

  public:
    enum class Grab {
        TAKEN,            // the shortcut is watched
        HELD_ELSEWHERE,   // another program already holds it
        NOT_ON_KEYBOARD,  // no key of this keyboard makes it
        FAILED,           // the display refused for another reason
    };

    ~GlobalKeys() override = default;

    // Why keys from other windows cannot be watched here; empty when they can.
    virtual QString unavailable() const = 0;
    // Watches `shortcut` (one key with its modifiers) everywhere, in place of any before.
    virtual Grab grabShortcut(const QKeySequence& shortcut) = 0;
    virtual void releaseShortcut() = 0;
    // Watches the capture keys until endCapture(); false when the display refused them all.
    virtual bool startCapture() = 0;
    virtual void endCapture() = 0;

  signals:
    void shortcutPressed();
    // A capture key pressed: Qt::Key_0 .. Key_9 (the keypad's too), Key_Backspace, Key_Return
    // (the keypad's Enter too) or Key_Escape.
    void captureKeyPressed(int key);

  protected:
    GlobalKeys() = default;
};

// What this desktop offers: the X11 implementation on an X11 session, else one that watches
// nothing and says why (Wayland, or a platform without a display of X11).
std::unique_ptr<GlobalKeys> desktopGlobalKeys();

// Why `shortcut` cannot be the one: not one key, or without Ctrl, Alt or Meta, which would take
// a key that other windows need for typing. Empty when it can.
QString shortcutProblem(const QKeySequence& shortcut);

}  // namespace veltrix::window
