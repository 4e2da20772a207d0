/*
 * Turns a player's changes to a few controls into signals and keeps no copy of the choices: the
 * getters read the controls themselves, and saving writes what they show. Changes made by code, in
 * showSpeech and restoreSettings, first block the controls' signals, so whoever restores settings
 * has to read the getters afterwards. The line that explains why speech is off is resized by an
 * event filter, because its height depends on the width the layout gives it. Further sections go
 * in through the layout the constructor leaves in layout_.
 */
#include "preferences/handsfree_preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

const QString SPEAK_KEY = QStringLiteral("preferences/handsfree/speak");
const QString WHAT_KEY = QStringLiteral("preferences/handsfree/what");
const QString RATE_KEY = QStringLiteral("preferences/handsfree/rate");
const QString LIMIT_SOUND_KEY = QStringLiteral("preferences/handsfree/limit_sound");
// Also the upper bound of a restored row, so a third row in the combo needs a higher bound in
// restoreSettings.
constexpr int ADVICE_ALONE_ROW = 1;  // the combo's rows: the number and the advice, then alone

}  // namespace

HandsFreePreferences::HandsFreePreferences(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreferencesHandsFree"));

    speak_ = new QCheckBox(tr("s&peak the advice"), this);
    speak_->setObjectName(QStringLiteral("PreferencesSpeak"));
    speak_->setAccessibleName(QStringLiteral("speak the advice"));
    speak_->setToolTip(speechNote());
    speechProblem_ = new QLabel(this);
    speechProblem_->setObjectName(QStringLiteral("PreferencesSpeechProblem"));
    speechProblem_->setWordWrap(true);
    speechProblem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    speechProblem_->hide();
    // A wrapped label's minimum height is a guess at some width; it follows its real width, so
    // that the whole reason stays readable at the dialog's smallest.
    speechProblem_->installEventFilter(this);

    auto* whatCaption = new QLabel(tr("&what to say:"), this);
    what_ = new QComboBox(this);
    what_->setObjectName(QStringLiteral("PreferencesWhatToSay"));
    what_->setAccessibleName(QStringLiteral("what to say"));
    what_->addItem(tr("the number and the advice"));
    what_->addItem(tr("the advice alone"));
    whatCaption->setBuddy(what_);

    auto* rateCaption = new QLabel(tr("the &rate:"), this);
    rate_ = new QSlider(Qt::Horizontal, this);
    rate_->setObjectName(QStringLiteral("PreferencesSpeechRate"));
    rate_->setAccessibleName(QStringLiteral("the rate"));
    rate_->setAccessibleDescription(tr("slower to the left, the voice's own pace in the middle"));
    // QSlider holds whole numbers only, so the pace is kept in steps and turned into a fraction by
    // rate().
    rate_->setRange(-RATE_STEPS, RATE_STEPS);
    rate_->setPageStep(2);
    rate_->setTickPosition(QSlider::TicksBelow);
    rate_->setTickInterval(RATE_STEPS);
    rateCaption->setBuddy(rate_);
    auto* slower = new QLabel(tr("slower"), this);
    auto* faster = new QLabel(tr("faster"), this);

    limitSound_ = new QCheckBox(tr("s&ound at the limits"), this);
    limitSound_->setObjectName(QStringLiteral("PreferencesLimitSound"));
    limitSound_->setAccessibleName(QStringLiteral("sound at the limits"));
    limitSound_->setToolTip(
        tr("The desktop's bell, once with each stop alert, guard limit or "
           "reality check"));
    limitSound_->setChecked(true);

    auto* fields = new QGridLayout;
    fields->addWidget(whatCaption, 0, 0);
    fields->addWidget(what_, 0, 1, 1, 3);
    fields->addWidget(rateCaption, 1, 0);
    fields->addWidget(slower, 1, 1);
    fields->addWidget(rate_, 1, 2);
    fields->addWidget(faster, 1, 3);
    fields->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(speak_);
    layout->addWidget(speechProblem_);
    layout->addLayout(fields);
    layout->addWidget(limitSound_);
    layout->addStretch(1);
    // Kept for addSection, which counts on the stretch being the last item.
    layout_ = layout;
    setTabOrder(speak_, what_);
    setTabOrder(what_, rate_);
    setTabOrder(rate_, limitSound_);

    // Connected after the controls are filled: adding the first row to the combo already changes
    // its index, and the limit switch is checked by default, neither of which is a choice of the
    // player.
    connect(speak_, &QCheckBox::toggled, this, &HandsFreePreferences::speechChosen);
    connect(what_, &QComboBox::currentIndexChanged, this,
            [this] { emit whatToSayChosen(whatToSay()); });
    connect(rate_, &QSlider::valueChanged, this, [this] { emit rateChosen(rate()); });
    connect(limitSound_, &QCheckBox::toggled, this, &HandsFreePreferences::soundAtLimitsChosen);
}

bool HandsFreePreferences::eventFilter(QObject* watched, QEvent* event) {
    if (watched == speechProblem_ && event->type() == QEvent::Resize) {
        const int needed = speechProblem_->heightForWidth(speechProblem_->width());
        // Setting the minimum height can cause another resize; the comparison ends that round once
        // the height is right. heightForWidth gives -1 when it has no answer, which must not
        // become a height.
        if (needed > 0 && needed != speechProblem_->minimumHeight())
            speechProblem_->setMinimumHeight(needed);
    }
    // The resize is only watched, so the label still receives it.
    return QWidget::eventFilter(watched, event);
}

QString HandsFreePreferences::speechNote() {
    return tr(
        "After each spin, in the desktop's voice; an RND run says its last spin once it "
        "ends");
}

bool HandsFreePreferences::speaks() const {
    return speak_->isChecked();
}

// An empty reason undoes an earlier one: the tooltip returns to speechNote, the description is
// cleared and the line is hidden.
void HandsFreePreferences::showSpeech(bool on, const QString& reason) {
    const QSignalBlocker quiet(speak_);
    speak_->setChecked(on);
    speak_->setToolTip(reason.isEmpty() ? speechNote() : reason);
    speak_->setAccessibleDescription(reason);
    speechProblem_->setText(reason);
    speechProblem_->setVisible(!reason.isEmpty());
}

WhatToSay HandsFreePreferences::whatToSay() const {
    // Any other row, even -1 for no selection, counts as the number and the advice.
    return what_->currentIndex() == ADVICE_ALONE_ROW ? WhatToSay::ADVICE_ALONE
                                                     : WhatToSay::NUMBER_AND_ADVICE;
}

double HandsFreePreferences::rate() const {
    // The cast comes before the division: step 5 gives 0.5, where whole numbers would give 0.
    return static_cast<double>(rate_->value()) / RATE_STEPS;
}

bool HandsFreePreferences::soundsAtLimits() const {
    return limitSound_->isChecked();
}

void HandsFreePreferences::restoreSettings(const SettingsStore& settings) {
    // The controls' own signals stay quiet: the window reads the restored values itself.
    const QSignalBlocker quietSpeak(speak_), quietWhat(what_), quietRate(rate_),
        quietSound(limitSound_);
    // A setting that comes back empty leaves its control as it stands, so the constructor's
    // defaults hold on a first start.
    if (const auto on = settings.flag(SPEAK_KEY)) speak_->setChecked(*on);
    if (const auto row = settings.number<int>(WHAT_KEY, 0, ADVICE_ALONE_ROW))
        what_->setCurrentIndex(*row);
    if (const auto step = settings.number<int>(RATE_KEY, -RATE_STEPS, RATE_STEPS))
        rate_->setValue(*step);
    if (const auto on = settings.flag(LIMIT_SOUND_KEY)) limitSound_->setChecked(*on);
}

void HandsFreePreferences::saveSettings(SettingsStore& settings) const {
    settings.setFlag(SPEAK_KEY, speaks());
    settings.setNumber(WHAT_KEY, what_->currentIndex());
    // The step is saved, not the fraction from rate(), and read back within the same -10 to 10.
    settings.setNumber(RATE_KEY, rate_->value());
    settings.setFlag(LIMIT_SOUND_KEY, soundsAtLimits());
}

void HandsFreePreferences::addSection(QWidget* section) {
    // Above the stretch that keeps the page's controls at its top.
    section->setParent(this);
    // The page starts with five items, the stretch last, so the first section goes in at index 4
    // and the next at 5: sections keep the order of the calls.
    layout_->insertWidget(layout_->count() - 1, section);
}

}  // namespace veltrix::window
