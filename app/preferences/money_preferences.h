#pragma once
// The Preferences dialog's Money page: what a betting unit is worth and in which currency,
// "0.50" and "EUR". Empty, the default, is units alone. What is typed is checked at each key,
// a word beside the field saying what is refused, and taken when the field is left or Enter
// is pressed, so that a value half typed ("1" of "1.25") is never in force. A refused value
// leaves the value in force as it was. Stakes and limits stay in units: money is only shown beside
// them.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "money.h"
#include "settings/kept_settings.h"

class QLabel;
class QLineEdit;

namespace veltrix::window {

class MoneyPreferences final : public QWidget, public KeptSettings {
    Q_OBJECT

  public:
    explicit MoneyPreferences(QWidget* parent = nullptr);

    // The value in force: the last one the fields held whole.
    const analysis::Money& money() const { return money_; }
    // As a restore does: the fields show it, and the signal is not sent.
    void setMoney(const analysis::Money& money);
    QLineEdit* unitValueField() const { return unitValue_; }
    QLineEdit* currencyField() const { return currency_; }

    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;

    // Takes what both fields hold, when both read whole: on leaving a field, on Enter, and
    // when the dialog closes.
    void takeFields();

  signals:
    void moneyChanged(const veltrix::analysis::Money& money);

  private:
    struct Read {
        std::optional<std::int64_t> cents;  // nothing for units alone
        std::optional<std::string> currency;
        bool valueRead = false;
    };
    // Reads both fields and says beside each what is refused.
    Read readFields();

    QLineEdit* unitValue_ = nullptr;   // PreferencesUnitValue
    QLabel* unitValueWord_ = nullptr;  // PreferencesUnitValueProblem
    QLineEdit* currency_ = nullptr;    // PreferencesCurrency
    QLabel* currencyWord_ = nullptr;   // PreferencesCurrencyProblem
    analysis::Money money_;
};

}  // namespace veltrix::window
