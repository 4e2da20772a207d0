/*
 * Lets the player switch spins from any window on or off and choose the shortcut for them, and
 * keeps both between runs. The switching itself is done by the AnyWindowSpins object; the page
 * holds the chosen shortcut and shows the outcome. After each attempt the check box is set from
 * isOn(), so it shows the real state and not the click. Reasons for a refusal go to one label
 * under the field.
 */
#include "handsfree/any_window_settings.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "handsfree/any_window_spins.h"
#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

const QString ON_KEY = QStringLiteral("preferences/handsfree/any_window");
const QString SHORTCUT_KEY = QStringLiteral("preferences/handsfree/any_window_shortcut");
constexpr qsizetype SHORTCUT_TEXT_MAX = 64;

}  // namespace

// The page keeps a reference to spins, which must outlive it. The default shortcut stands until
// restoreSettings() or the player replaces it.
AnyWindowSettings::AnyWindowSettings(AnyWindowSpins& spins, QWidget* parent)
    : QWidget(parent), spins_(spins), shortcut_(AnyWindowSpins::defaultShortcut()) {
    setObjectName(QStringLiteral("PreferencesAnyWindowPage"));
    switch_ = new QCheckBox(tr("spins from &any window"), this);
    switch_->setObjectName(QStringLiteral("PreferencesAnyWindow"));
    switch_->setAccessibleName(QStringLiteral("spins from any window"));
    auto* explained = new QLabel(
        tr("The shortcut, pressed in any window, lets you type a spin there: its digits, then "
           "Enter; Escape, or 4 seconds without a key, lets it go. Only the shortcut is watched, "
           "and during those seconds the digits, Backspace, Enter and Escape; no other key is "
           "read, and the focus stays where it was."),
        this);
    explained->setObjectName(QStringLiteral("PreferencesAnyWindowExplained"));
    explained->setWordWrap(true);
    auto* caption = new QLabel(tr("&shortcut:"), this);
    shortcutField_ = new QKeySequenceEdit(shortcut_, this);
    shortcutField_->setObjectName(QStringLiteral("PreferencesAnyWindowShortcut"));
    shortcutField_->setAccessibleName(tr("shortcut for spins from any window"));
    caption->setBuddy(shortcutField_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("PreferencesAnyWindowProblem"));
    problem_->setAccessibleName(tr("why spins from any window are off"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(switch_);
    layout->addWidget(explained);
    layout->addWidget(caption);
    layout->addWidget(shortcutField_);
    layout->addWidget(problem_);
    layout->addStretch(1);

    connect(switch_, &QCheckBox::toggled, this, [this](bool on) { setOn(on); });
    connect(shortcutField_, &QKeySequenceEdit::editingFinished, this,
            &AnyWindowSettings::takeShortcutField);
    connect(&spins_, &AnyWindowSpins::availabilityChanged, this,
            &AnyWindowSettings::showAvailability);
    showAvailability();
}

void AnyWindowSettings::showAvailability() {
    const QString reason = spins_.unavailable();
    // Without the blocker, setChecked() would emit toggled() and call setOn(), switching again
    // what is only being displayed.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(spins_.isOn());
    switch_->setEnabled(reason.isEmpty());
    switch_->setToolTip(reason);
    say(reason);
}

void AnyWindowSettings::say(const QString& text) {
    problem_->setText(text);
    problem_->setVisible(!text.isEmpty());
}

// Returns false only when switching on was refused. The tick the player has just set is then taken
// back and the refusal is shown; otherwise the label shows why the feature is unavailable, or
// hides.
bool AnyWindowSettings::setOn(bool on) {
    QString refused;
    if (on) {
        refused = spins_.switchOn(shortcut_);
    } else {
        spins_.switchOff();
    }
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(spins_.isOn());
    say(refused.isEmpty() ? spins_.unavailable() : refused);
    return refused.isEmpty();
}

void AnyWindowSettings::setShortcut(const QKeySequence& shortcut) {
    // Qt 6.4's field takes up to four chords; the first is the shortcut.
    const QKeySequence first = shortcut.isEmpty() ? QKeySequence() : QKeySequence(shortcut[0]);
    if (const QString problem = shortcutProblem(first); !problem.isEmpty()) {
        say(problem);
        // A rejected shortcut leaves shortcut_ as it was, and the field goes back to it.
        shortcutField_->setKeySequence(shortcut_);
        return;
    }
    shortcut_ = first;
    shortcutField_->setKeySequence(shortcut_);
    say({});
    // Switches on again so that the new shortcut takes effect. This follows say({}), which would
    // otherwise wipe out a refusal.
    if (spins_.isOn()) setOn(true);
}

void AnyWindowSettings::takeShortcutField() {
    // Editing can finish with nothing changed; the running shortcut is then left alone.
    if (shortcutField_->keySequence() != shortcut_) setShortcut(shortcutField_->keySequence());
}

// The shortcut is read before the switch, because setOn() uses shortcut_. Stored text that fails
// the check is passed over and the present shortcut stays.
void AnyWindowSettings::restoreSettings(const SettingsStore& settings) {
    if (const auto text = settings.line(SHORTCUT_KEY, SHORTCUT_TEXT_MAX)) {
        const QKeySequence read = QKeySequence::fromString(*text, QKeySequence::PortableText);
        if (shortcutProblem(read).isEmpty()) {
            shortcut_ = read;
            shortcutField_->setKeySequence(shortcut_);
        }
    }
    if (settings.flag(ON_KEY).value_or(false) && spins_.unavailable().isEmpty()) setOn(true);
}

void AnyWindowSettings::saveSettings(SettingsStore& settings) const {
    // Kept as the player left it when this desktop could not honour it: on the next X11 one
    // it comes back.
    if (spins_.unavailable().isEmpty()) settings.setFlag(ON_KEY, spins_.isOn());
    // Portable text reads back the same whatever the language of the desktop.
    settings.setLine(SHORTCUT_KEY, shortcut_.toString(QKeySequence::PortableText));
}

}  // namespace veltrix::window
