#include "handsfree/xcb_global_keys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace veltrix::window {

namespace {

// Keysyms by their numbers (X11/keysymdef.h), so that no other header is needed.
constexpr xcb_keysym_t KEYSYM_BACKSPACE = 0xff08;
constexpr xcb_keysym_t KEYSYM_RETURN = 0xff0d;
constexpr xcb_keysym_t KEYSYM_ESCAPE = 0xff1b;
constexpr xcb_keysym_t KEYSYM_KP_ENTER = 0xff8d;
constexpr xcb_keysym_t KEYSYM_KP_0 = 0xffb0;
constexpr xcb_keysym_t KEYSYM_F1 = 0xffbe;
constexpr xcb_keysym_t KEYSYM_NUM_LOCK = 0xff7f;
constexpr xcb_keysym_t KEYSYM_ALT_L = 0xffe9;
constexpr xcb_keysym_t KEYSYM_SUPER_L = 0xffeb;

// The keysym of a shortcut's key: printable Latin-1 (letters as their small ones), F1..F35, and
// the keys of the editing and arrow blocks. Nothing for the rest, which VELTRIX does not offer.
std::optional<xcb_keysym_t> keysymOf(Qt::Key key) {
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return xcb_keysym_t(key - Qt::Key_A + 'a');
        return xcb_keysym_t(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return xcb_keysym_t(KEYSYM_F1 + (key - Qt::Key_F1));
    struct Named {
        Qt::Key key;
        xcb_keysym_t keysym;
    };
    static constexpr std::array<Named, 14> named{{
        {Qt::Key_Tab, 0xff09},
        {Qt::Key_Backspace, KEYSYM_BACKSPACE},
        {Qt::Key_Return, KEYSYM_RETURN},
        {Qt::Key_Pause, 0xff13},
        {Qt::Key_Home, 0xff50},
        {Qt::Key_Left, 0xff51},
        {Qt::Key_Up, 0xff52},
        {Qt::Key_Right, 0xff53},
        {Qt::Key_Down, 0xff54},
        {Qt::Key_PageUp, 0xff55},
        {Qt::Key_PageDown, 0xff56},
        {Qt::Key_End, 0xff57},
        {Qt::Key_Insert, 0xff63},
        {Qt::Key_Delete, 0xffff},
    }};
    const auto found = std::find_if(named.begin(), named.end(),
                                    [key](const Named& entry) { return entry.key == key; });
    if (found == named.end()) return std::nullopt;
    return found->keysym;
}

// The keys of this keyboard that make `keysym`, each once.
std::vector<std::uint8_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
    std::vector<std::uint8_t> codes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
    if (found == nullptr) return codes;
    for (const xcb_keycode_t* code = found; *code != XCB_NO_SYMBOL; ++code) {
        if (std::find(codes.begin(), codes.end(), *code) == codes.end()) codes.push_back(*code);
    }
    std::free(found);
    return codes;
}

// The capture keys, each with what it means to the typed number.
struct CaptureKeysym {
    xcb_keysym_t keysym;
    int key;
};
std::vector<CaptureKeysym> captureKeysyms() {
    std::vector<CaptureKeysym> keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys.push_back({xcb_keysym_t('0' + digit), Qt::Key_0 + digit});
        keys.push_back({xcb_keysym_t(KEYSYM_KP_0 + digit), Qt::Key_0 + digit});
    }
    keys.push_back({KEYSYM_BACKSPACE, Qt::Key_Backspace});
    keys.push_back({KEYSYM_RETURN, Qt::Key_Return});
    keys.push_back({KEYSYM_KP_ENTER, Qt::Key_Return});
    keys.push_back({KEYSYM_ESCAPE, Qt::Key_Escape});
    return keys;
}

// The modifiers with neither lock, with CapsLock, with NumLock and with both: a grab is of exact
// modifiers, so each is grabbed for the key to work whatever the locks.
std::array<std::uint16_t, 4> lockVariants(std::uint16_t locks) {
    const auto numLock = static_cast<std::uint16_t>(locks & ~XCB_MOD_MASK_LOCK);
    return {0, XCB_MOD_MASK_LOCK, numLock, locks};
}

std::uint16_t lockMaskOf(std::uint16_t numLock) {
    return static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
}

struct KeySymbols {
    explicit KeySymbols(xcb_connection_t* connection)
        : symbols(xcb_key_symbols_alloc(connection)) {}
    ~KeySymbols() {
        if (symbols != nullptr) xcb_key_symbols_free(symbols);
    }
    KeySymbols(const KeySymbols&) = delete;
    KeySymbols& operator=(const KeySymbols&) = delete;
    xcb_key_symbols_t* symbols;
};

}  // namespace

std::unique_ptr<XcbGlobalKeys> XcbGlobalKeys::create() {
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    xcb_connection_t* connection = x11->connection();
    std::vector<std::uint32_t> roots;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem != 0;
         xcb_screen_next(&screen)) {
        roots.push_back(screen.data->root);
    }
    if (roots.empty()) return nullptr;
    return std::unique_ptr<XcbGlobalKeys>(new XcbGlobalKeys(connection, std::move(roots)));
}

XcbGlobalKeys::XcbGlobalKeys(xcb_connection_t* connection, std::vector<std::uint32_t> roots)
    : connection_(connection), roots_(std::move(roots)) {
    qGuiApp->installNativeEventFilter(this);
}

XcbGlobalKeys::~XcbGlobalKeys() {
    if (qGuiApp != nullptr) qGuiApp->removeNativeEventFilter(this);
    endCapture();
    releaseShortcut();
}

// Which modifier bits NumLock, Alt and Super set on this keyboard: Mod2, Mod1 and Mod4 on
// nearly every one, read from the server so that the grabs match the others too.
XcbGlobalKeys::Locks XcbGlobalKeys::readModifiers() const {
    Locks locks{XCB_MOD_MASK_2, XCB_MOD_MASK_1, XCB_MOD_MASK_4};
    KeySymbols symbols(connection_);
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (mapping == nullptr || symbols.symbols == nullptr) {
        std::free(mapping);
        return locks;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    const auto maskOf = [&](xcb_keysym_t keysym, std::uint16_t fallback) {
        const std::vector<std::uint8_t> wanted = keycodesOf(symbols.symbols, keysym);
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = codes[modifier * perModifier + i];
                if (code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end())
                    return static_cast<std::uint16_t>(1U << modifier);
            }
        }
        return fallback;
    };
    locks = {maskOf(KEYSYM_NUM_LOCK, locks.numLock), maskOf(KEYSYM_ALT_L, locks.alt),
             maskOf(KEYSYM_SUPER_L, locks.super)};
    std::free(mapping);
    return locks;
}

std::vector<GlobalKeys::Grab> XcbGlobalKeys::grabEach(const std::vector<Held>& keys) {
    // Every request first, then every answer: one round trip for them all.
    std::vector<xcb_void_cookie_t> cookies;
    for (const Held& held : keys) {
        for (const std::uint32_t root : roots_) {
            for (const std::uint16_t variant : lockVariants(held.locks)) {
                cookies.push_back(xcb_grab_key_checked(
                    connection_, 1, root, static_cast<std::uint16_t>(held.modifiers | variant),
                    held.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    const std::size_t perKey = cookies.size() / std::max<std::size_t>(keys.size(), 1);
    std::vector<Grab> results(keys.size(), Grab::TAKEN);
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        xcb_generic_error_t* error = xcb_request_check(connection_, cookies[i]);
        if (error == nullptr) continue;
        Grab& result = results[i / perKey];
        if (result == Grab::TAKEN)
            result = error->error_code == XCB_ACCESS ? Grab::HELD_ELSEWHERE : Grab::FAILED;
        std::free(error);
    }
    // A key refused in one variant is given back in all: half a key would work by the locks.
    std::vector<Held> refused;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (results[i] != Grab::TAKEN) refused.push_back(keys[i]);
    }
    ungrab(refused);
    return results;
}

// Taking back a grab another client holds does nothing to theirs: the server ungrabs only the
// requester's own.
void XcbGlobalKeys::ungrab(std::vector<Held>& keys) {
    if (keys.empty()) return;
    for (const std::uint32_t root : roots_) {
        for (const Held& held : keys) {
            for (const std::uint16_t variant : lockVariants(held.locks))
                xcb_ungrab_key(connection_, held.keycode, root,
                               static_cast<std::uint16_t>(held.modifiers | variant));
        }
    }
    xcb_flush(connection_);
    keys.clear();
}

GlobalKeys::Grab XcbGlobalKeys::grabShortcut(const QKeySequence& shortcut) {
    releaseShortcut();
    if (shortcut.count() != 1) return Grab::NOT_ON_KEYBOARD;
    const QKeyCombination combination = shortcut[0];
    const std::optional<xcb_keysym_t> keysym = keysymOf(combination.key());
    if (!keysym) return Grab::NOT_ON_KEYBOARD;
    const Locks locks = readModifiers();
    std::uint16_t modifiers = 0;
    const Qt::KeyboardModifiers qt = combination.keyboardModifiers();
    if (qt & Qt::ShiftModifier) modifiers |= XCB_MOD_MASK_SHIFT;
    if (qt & Qt::ControlModifier) modifiers |= XCB_MOD_MASK_CONTROL;
    if (qt & Qt::AltModifier) modifiers |= locks.alt;
    if (qt & Qt::MetaModifier) modifiers |= locks.super;
    KeySymbols symbols(connection_);
    if (symbols.symbols == nullptr) return Grab::FAILED;
    std::vector<Held> wanted;
    for (const std::uint8_t code : keycodesOf(symbols.symbols, *keysym))
        wanted.push_back({code, modifiers, lockMaskOf(locks.numLock), combination.key()});
    if (wanted.empty()) return Grab::NOT_ON_KEYBOARD;
    const std::vector<Grab> results = grabEach(wanted);
    const auto refused = std::find_if(results.begin(), results.end(),
                                      [](Grab result) { return result != Grab::TAKEN; });
    if (refused == results.end()) {
        shortcut_ = std::move(wanted);
        return Grab::TAKEN;
    }
    // The shortcut works on every key that makes it, or on none.
    ungrab(wanted);
    return *refused;
}

void XcbGlobalKeys::releaseShortcut() {
    ungrab(shortcut_);
}

bool XcbGlobalKeys::startCapture() {
    endCapture();
    const std::uint16_t locks = lockMaskOf(readModifiers().numLock);
    KeySymbols symbols(connection_);
    if (symbols.symbols == nullptr) return false;
    std::vector<Held> wanted;
    for (const CaptureKeysym& entry : captureKeysyms()) {
        for (const std::uint8_t code : keycodesOf(symbols.symbols, entry.keysym)) {
            const bool taken = std::any_of(wanted.begin(), wanted.end(), [code](const Held& held) {
                return held.keycode == code;
            });
            if (!taken) wanted.push_back({code, 0, locks, entry.key});
        }
    }
    // A key that another program holds is left to it; the others still serve.
    const std::vector<Grab> results = grabEach(wanted);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (results[i] == Grab::TAKEN) capture_.push_back(wanted[i]);
    }
    return !capture_.empty();
}

void XcbGlobalKeys::endCapture() {
    ungrab(capture_);
}

const XcbGlobalKeys::Held* XcbGlobalKeys::find(const std::vector<Held>& keys, std::uint8_t keycode,
                                               std::uint16_t state) const {
    // The core state's low byte is the modifiers; above it lie the mouse buttons and XKB's group.
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const Held& held) {
        return held.keycode == keycode && held.modifiers == (state & 0xff & ~held.locks);
    });
    return found == keys.end() ? nullptr : &*found;
}

bool XcbGlobalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Only what our grabs brought, on a root window; VELTRIX's own windows' keys go on to Qt.
    if (std::find(roots_.begin(), roots_.end(), key->event) == roots_.end()) return false;
    const Held* shortcut = find(shortcut_, key->detail, key->state);
    const Held* capture = shortcut == nullptr ? find(capture_, key->detail, key->state) : nullptr;
    if (shortcut == nullptr && capture == nullptr) return false;
    if (type == XCB_KEY_PRESS) {
        if (shortcut != nullptr) {
            emit shortcutPressed();
        } else {
            emit captureKeyPressed(capture->key);
        }
    }
    return true;
}

}  // namespace veltrix::window
