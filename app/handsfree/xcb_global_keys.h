#pragma once
// GlobalKeys on X11, through XCB: passive grabs of single keys on the root window
// (xcb_grab_key), each with the NumLock and CapsLock variants of its modifiers so that neither
// lock stops it, and the presses read off Qt's own connection by a native event filter. A grab
// that another client already holds comes back as BadAccess and is refused whole. A passive
// grab moves no focus: the window that had it keeps it.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>
#include <vector>

#include "handsfree/global_keys.h"

struct xcb_connection_t;

namespace veltrix::window {

class XcbGlobalKeys final : public GlobalKeys, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    // The keys of the application's X11 connection; none when Qt is not on xcb.
    static std::unique_ptr<XcbGlobalKeys> create();
    ~XcbGlobalKeys() override;

    QString unavailable() const override { return {}; }
    Grab grabShortcut(const QKeySequence& shortcut) override;
    void releaseShortcut() override;
    bool startCapture() override;
    void endCapture() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // One key grabbed: its keycode, its modifiers without the locks, and what it means.
    struct Held {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
        std::uint16_t locks = 0;  // CapsLock and NumLock as the keyboard mapped them then
        int key = 0;              // a Qt::Key, for the capture keys
    };
    struct Locks {
        std::uint16_t numLock = 0;
        std::uint16_t alt = 0;
        std::uint16_t super = 0;
    };

    XcbGlobalKeys(xcb_connection_t* connection, std::vector<std::uint32_t> roots);
    Locks readModifiers() const;
    // Grabs every key of `keys` with its lock variants, and says of each whether it is held
    // now; a key refused is given back whole.
    std::vector<Grab> grabEach(const std::vector<Held>& keys);
    void ungrab(std::vector<Held>& keys);
    const Held* find(const std::vector<Held>& keys, std::uint8_t keycode,
                     std::uint16_t state) const;

    xcb_connection_t* connection_;
    std::vector<std::uint32_t> roots_;  // every screen's root window
    std::vector<Held> shortcut_;
    std::vector<Held> capture_;
};

}  // namespace veltrix::window
