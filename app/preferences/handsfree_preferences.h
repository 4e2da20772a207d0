#pragma once
// The Preferences dialog's Hands-free page: for a player who watches a live table rather than
// the window. "speak the advice" (off by default) says each spin's number and the advice, or the
// advice alone, at the rate chosen; "sound at the limits" (on by default) rings once with a stop
// alert, a guard's limit or a reality check. The page only holds the choices and hands each to
// the window by a signal; the window tells it back when speech cannot be on, and why, which the
// check box then shows in its tooltip and description and the page in a line under it.

#include <QWidget>

#include "handsfree/spoken_text.h"
#include "settings/kept_settings.h"

class QCheckBox;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QSlider;

namespace veltrix::window {

class HandsFreePreferences final : public QWidget, public KeptSettings {
    Q_OBJECT

  public:
    static constexpr int RATE_STEPS = 10;  // the slider runs -10..10, the voice's rate -1..1

    explicit HandsFreePreferences(QWidget* parent = nullptr);

    bool speaks() const;
    // As the window sets it: the signal is not sent. Off with a reason: speech cannot be on,
    // and the switch says why until it is switched on again.
    void showSpeech(bool on, const QString& reason = {});
    // Another part of hands-free play on this page, under what is here (the window adds the
    // controls of spins from any window, which live in handsfree/).
    void addSection(QWidget* section);
    WhatToSay whatToSay() const;
    double rate() const;  // -1..1
    bool soundsAtLimits() const;

    QCheckBox* speakBox() const { return speak_; }
    // What the switch does, its tooltip while nothing keeps it off.
    static QString speechNote();

    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;

  signals:
    void speechChosen(bool on);
    void whatToSayChosen(veltrix::window::WhatToSay what);
    void rateChosen(double rate);
    void soundAtLimitsChosen(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QVBoxLayout* layout_ = nullptr;
    QCheckBox* speak_ = nullptr;       // PreferencesSpeak
    QLabel* speechProblem_ = nullptr;  // PreferencesSpeechProblem
    QComboBox* what_ = nullptr;        // PreferencesWhatToSay
    QSlider* rate_ = nullptr;          // PreferencesSpeechRate
    QCheckBox* limitSound_ = nullptr;  // PreferencesLimitSound
};

}  // namespace veltrix::window
