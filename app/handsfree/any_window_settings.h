#pragma once
// The controls of spins from any window: the switch "spins from any window", the shortcut that
// opens a capture (Ctrl+Alt+Space unless the player chooses another), and a line that says why
// the switch is off: a Wayland desktop, or a shortcut another program holds, with a request to
// choose another. Both last between runs under preferences/handsfree/. The switch comes on only
// once its shortcut is watched (any_window_spins.h).

#include <QKeySequence>
#include <QWidget>

#include "settings/kept_settings.h"

class QCheckBox;
class QKeySequenceEdit;
class QLabel;

namespace veltrix::window {

class AnyWindowSpins;

class AnyWindowSettings final : public QWidget, public KeptSettings {
    Q_OBJECT

  public:
    AnyWindowSettings(AnyWindowSpins& spins, QWidget* parent = nullptr);

    QKeySequence shortcut() const { return shortcut_; }
    QCheckBox* switchBox() const { return switch_; }
    QKeySequenceEdit* shortcutField() const { return shortcutField_; }

    // As the player would: switches on (false, with the reason shown, when it is refused) or off.
    bool setOn(bool on);
    // Another shortcut; while the switch is on it is watched in place of the old one.
    void setShortcut(const QKeySequence& shortcut);

    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;

  private:
    void showAvailability();
    void say(const QString& text);
    void takeShortcutField();

    AnyWindowSpins& spins_;
    QKeySequence shortcut_;
    QCheckBox* switch_ = nullptr;                // PreferencesAnyWindow
    QKeySequenceEdit* shortcutField_ = nullptr;  // PreferencesAnyWindowShortcut
    QLabel* problem_ = nullptr;                  // PreferencesAnyWindowProblem
};

}  // namespace veltrix::window
