/*
 * Chooses the keys for this desktop and judges a shortcut before it is grabbed.
 * desktopGlobalKeys() returns an object in every case: where keys cannot be watched it is one that
 * refuses and carries the reason, so callers ask unavailable() instead of testing for null.
 */
#include "handsfree/global_keys.h"

#include <QGuiApplication>

#include "handsfree/spin_capture.h"
#ifdef VELTRIX_XCB_KEYS
#include "handsfree/xcb_global_keys.h"
#endif

namespace veltrix::window {

namespace {

// The keys of a desktop where none can be watched: every grab refused, with the reason.
class NoGlobalKeys final : public GlobalKeys {
  public:
    explicit NoGlobalKeys(QString reason) : reason_(std::move(reason)) {}

    QString unavailable() const override { return reason_; }
    Grab grabShortcut(const QKeySequence&) override { return Grab::FAILED; }
    void releaseShortcut() override {}
    bool startCapture() override { return false; }
    void endCapture() override {}

  private:
    QString reason_;
};

}  // namespace

std::unique_ptr<GlobalKeys> desktopGlobalKeys() {
    // These arrays stay named locals because the string views passed below point into their data.
    // A variable that is not set reads as empty.
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    const std::string problem =
        anyWindowProblem(std::string_view(session.constData(), session.size()),
                         std::string_view(wayland.constData(), wayland.size()),
                         std::string_view(platform.constData(), platform.size()));
    if (!problem.empty()) return std::make_unique<NoGlobalKeys>(QString::fromStdString(problem));
#ifdef VELTRIX_XCB_KEYS
    // A null from create() falls through to the refusing keys.
    if (auto keys = XcbGlobalKeys::create()) return keys;
    return std::make_unique<NoGlobalKeys>(
        GlobalKeys::tr("VELTRIX could not reach the X11 display's connection."));
#else
    return std::make_unique<NoGlobalKeys>(
        GlobalKeys::tr("This build of VELTRIX was made without the X11 keys (libxcb-keysyms)."));
#endif
}

QString shortcutProblem(const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) return GlobalKeys::tr("Choose a shortcut first.");
    // "Ctrl+K, Ctrl+C" counts 2 and is refused; past this check, reading element 0 is valid.
    if (shortcut.count() != 1)
        return GlobalKeys::tr("The shortcut must be one key with its modifiers.");
    const QKeyCombination combination = shortcut[0];
    const Qt::Key key = combination.key();
    if (key == Qt::Key_unknown || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Shift || key == Qt::Key_Meta || key == Qt::Key_AltGr) {
        return GlobalKeys::tr("The shortcut needs a key beside its modifiers.");
    }
    // Shift is left out because it is part of ordinary typing: Shift+A is refused, Ctrl+Shift+A
    // passes.
    constexpr Qt::KeyboardModifiers holding =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((combination.keyboardModifiers() & holding) == Qt::NoModifier) {
        return GlobalKeys::tr(
            "The shortcut needs Ctrl, Alt or Meta, so that other windows keep their typing.");
    }
    return {};
}

}  // namespace veltrix::window
