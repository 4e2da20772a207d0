/*
 * Keeps two things apart: the text in the two fields, which may be half typed, and money_, the
 * checked value that is handed out and saved. Each edit runs readFields, which only judges the
 * text and words the refusals; finishing a field runs takeFields, which judges again and moves the
 * text into money_. moneyChanged is sent from there alone, and only for a value that differs.
 * setMoney goes the other way, from a value to the fields, and a restore ends in it.
 */
#include "preferences/money_preferences.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

const QString UNIT_CENTS_KEY = QStringLiteral("preferences/money/unit_cents");
const QString CURRENCY_KEY = QStringLiteral("preferences/money/currency");
constexpr qsizetype CURRENCY_MAX = 8;

// The word beside a field: empty when it reads, and the field's description says the same,
// so that a screen reader hears why a value was not taken.
void sayBeside(QLineEdit* field, QLabel* word, const QString& text) {
    word->setText(text);
    field->setAccessibleDescription(text);
}

}  // namespace

MoneyPreferences::MoneyPreferences(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreferencesMoney"));

    auto* intro = new QLabel(tr("What one betting unit is worth. Empty: units alone. Stakes "
                                "and limits stay in units; money is shown beside them, and "
                                "each archived session keeps the value it was played at."),
                             this);
    intro->setObjectName(QStringLiteral("PreferencesMoneyIntro"));
    intro->setWordWrap(true);

    auto* unitCaption = new QLabel(tr("&unit value:"), this);
    unitValue_ = new QLineEdit(this);
    unitValue_->setObjectName(QStringLiteral("PreferencesUnitValue"));
    unitValue_->setAccessibleName(QStringLiteral("unit value"));
    unitValue_->setPlaceholderText(tr("0.50"));
    unitValue_->setToolTip(
        tr("From 0.01 to 1,000,000.00, two decimals at most; empty for "
           "units alone"));
    // The longest value, 1,000,000.00, has 12 characters; the rest leaves room for spaces around
    // it, which readFields trims.
    unitValue_->setMaxLength(16);
    unitCaption->setBuddy(unitValue_);
    unitValueWord_ = new QLabel(this);
    unitValueWord_->setObjectName(QStringLiteral("PreferencesUnitValueProblem"));

    auto* currencyCaption = new QLabel(tr("&currency:"), this);
    currency_ = new QLineEdit(this);
    currency_->setObjectName(QStringLiteral("PreferencesCurrency"));
    currency_->setAccessibleName(QStringLiteral("currency"));
    currency_->setPlaceholderText(tr("EUR"));
    currency_->setToolTip(tr("1 to 8 letters, such as EUR; may be left empty"));
    // Longer than CURRENCY_MAX, so that a ninth letter reaches the check and is not dropped by the
    // field unseen.
    currency_->setMaxLength(16);
    currencyCaption->setBuddy(currency_);
    currencyWord_ = new QLabel(this);
    currencyWord_->setObjectName(QStringLiteral("PreferencesCurrencyProblem"));

    // Wide enough for the largest value and the longest currency, each read whole.
    const QFontMetrics metrics(unitValue_->font());
    unitValue_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("1,000,000.00")) + 16);
    currency_->setMinimumWidth(metrics.horizontalAdvance(QString(CURRENCY_MAX, QLatin1Char('W'))) +
                               16);

    auto* fields = new QGridLayout;
    fields->addWidget(unitCaption, 0, 0);
    fields->addWidget(unitValue_, 0, 1);
    fields->addWidget(unitValueWord_, 0, 2);
    fields->addWidget(currencyCaption, 1, 0);
    fields->addWidget(currency_, 1, 1);
    fields->addWidget(currencyWord_, 1, 2);
    fields->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addStretch(1);
    setTabOrder(unitValue_, currency_);

    for (QLineEdit* field : {unitValue_, currency_}) {
        // textEdited is sent for the player's edits and not for setText, so setMoney does not
        // start a reading of half-filled fields.
        connect(field, &QLineEdit::textEdited, this, [this] { readFields(); });
        connect(field, &QLineEdit::editingFinished, this, &MoneyPreferences::takeFields);
    }
}

MoneyPreferences::Read MoneyPreferences::readFields() {
    const QString valueText = unitValue_->text().trimmed();
    const QString currencyText = currency_->text().trimmed();
    std::optional<std::int64_t> cents;
    if (!valueText.isEmpty()) cents = analysis::parseUnitCents(valueText.toStdString());
    // Starts as an empty string, not as nothing: an empty field is a valid answer, and only a
    // failed parse leaves nothing.
    std::optional<std::string> currency = std::string();
    if (!currencyText.isEmpty()) currency = analysis::parseCurrency(currencyText.toStdString());

    // Cents alone cannot tell an empty field from a refused one, since both leave it without a
    // value; valueRead does.
    const bool valueRead = valueText.isEmpty() || cents;
    sayBeside(unitValue_, unitValueWord_,
              valueRead ? QString() : tr("refused: 0.01 to 1,000,000.00"));
    sayBeside(currency_, currencyWord_, currency ? QString() : tr("refused: 1 to 8 letters"));
    return {cents, currency, valueRead};
}

void MoneyPreferences::takeFields() {
    const Read read = readFields();
    // One refused field holds both back, so a new value is never paired with a currency that did
    // not read.
    if (!read.valueRead || !read.currency) return;
    analysis::Money next;
    // Without a unit value the currency is dropped: an empty value beside "EUR" gives the same
    // Money as two empty fields.
    if (read.cents) next = {*read.cents, *read.currency};
    // Enter, leaving the field and closing the dialog may each come here with the same text; only
    // the first sends the signal.
    if (next == money_) return;
    money_ = next;
    emit moneyChanged(money_);
}

void MoneyPreferences::setMoney(const analysis::Money& money) {
    // A currency that comes without a value is not kept, the same rule as in takeFields.
    money_ = money.isSet() ? money : analysis::Money{};
    unitValue_->setText(
        money_.isSet() ? QString::fromStdString(analysis::centsText(money_.unitCents)) : QString());
    currency_->setText(QString::fromStdString(money_.currency));
    sayBeside(unitValue_, unitValueWord_, {});
    sayBeside(currency_, currencyWord_, {});
}

void MoneyPreferences::restoreSettings(const SettingsStore& settings) {
    const auto cents = settings.number<std::int64_t>(UNIT_CENTS_KEY, 0, analysis::Money::CENTS_MAX);
    // No stored value, or a stored 0, leaves the page as it is; it does not clear a value already
    // set.
    if (!cents || *cents == 0) return;
    analysis::Money money{*cents, {}};
    if (const auto currency = settings.line(CURRENCY_KEY, CURRENCY_MAX)) {
        const auto checked = analysis::parseCurrency(currency->toStdString());
        if (!checked) return;  // a value without its currency would show the wrong money
        money.currency = *checked;
    }
    setMoney(money);
}

void MoneyPreferences::saveSettings(SettingsStore& settings) const {
    // Saves the value in force, not the text, so a refused entry never reaches the settings.
    settings.setNumber(UNIT_CENTS_KEY, money_.unitCents);
    // The key is removed because a currency left from an earlier save would otherwise be restored
    // beside the new value.
    if (money_.currency.empty())
        settings.remove(CURRENCY_KEY);
    else
        settings.setLine(CURRENCY_KEY, QString::fromStdString(money_.currency));
}

}  // namespace veltrix::window
