/*
 * Converts exact hundredths to text and typed text back to hundredths, and totals sessions that
 * may carry different unit values. Units are multiplied by a unit's value in 128 bits, and one
 * shared formatter then writes the sign, the whole part and two decimals, grouped for display or
 * plain for files. The running total counts priced and unpriced entries apart, and those counts
 * decide whether it has any text and which currency label it shows.
 */
#include "money.h"

#include <algorithm>
#include <cstdlib>

namespace veltrix::analysis {

namespace {

using Wide = Cents;

// Digits of a non-negative value, grouped by thousands with commas when `grouped`.
std::string wholeDigits(Wide value, bool grouped) {
    std::string reversed;
    // Digits come out lowest first: 1024 builds "420,1", turned round on return. Testing for 0
    // only after a digit is written gives "0" for 0.
    for (int digits = 0;; ++digits) {
        if (grouped && digits > 0 && digits % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
        if (value == 0) break;
    }
    return {reversed.rbegin(), reversed.rend()};
}

// "-1,024.50" or "-1024.50". The product of two 64-bit values, or a sum of them, is far inside
// 128 bits, so the magnitude always has a positive value.
std::string decimalText(Cents cents, bool grouped) {
    // The sign is kept apart because the whole part can lose it: -5 has whole part 0 and must read
    // "-0.05".
    const bool negative = cents < 0;
    if (negative) cents = -cents;
    const int fraction = static_cast<int>(cents % 100);
    std::string text = negative ? "-" : "";
    text += wholeDigits(cents / 100, grouped);
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

}  // namespace

std::string moneyText(const Money& money, Amount units) {
    if (!money.isSet()) return {};
    // Widening one factor first makes the product itself 128-bit; widening the result would come
    // too late.
    return centsAmountText(static_cast<Wide>(units) * money.unitCents, money.currency);
}

std::string centsDecimalText(Cents cents) {
    return decimalText(cents, false);
}

std::string centsAmountText(Cents cents, const std::string& currency) {
    std::string text = decimalText(cents, true);
    if (!currency.empty()) {
        text += ' ';
        text += currency;
    }
    return text;
}

void MoneyTotal::add(const Money& money, Amount units) {
    // Unpriced units stay out of the sum, but counting them makes a total with priced entries
    // "mixed".
    if (!money.isSet()) {
        ++unpriced_;
        return;
    }
    // The first priced entry sets the currency; one later mismatch marks the total mixed for good.
    if (priced_ == 0)
        currency_ = money.currency;
    else if (money.currency != currency_)
        mixed_ = true;
    ++priced_;
    cents_ += static_cast<Wide>(units) * money.unitCents;
}

std::string MoneyTotal::currency() const {
    return isMixed() ? "mixed" : currency_;
}

std::string MoneyTotal::text() const {
    if (!isSet()) return {};
    return centsAmountText(cents_, currency());
}

std::string MoneyTotal::decimalText() const {
    if (!isSet()) return {};
    return centsDecimalText(cents_);
}

std::optional<std::int64_t> parseUnitCents(std::string_view text) {
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = -1;  // -1 until the decimal point
    for (const char c : text) {
        // A comma before the first digit or after the point falls through to the digit test and is
        // refused.
        if (c == ',' && fractionDigits < 0 && wholeDigits > 0) continue;
        if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (fractionDigits < 0) {
            // Seven digits reach 1,000,000 and keep the arithmetic far from overflow; leading
            // zeros count too.
            if (++wholeDigits > 7) return std::nullopt;
            whole = whole * 10 + (c - '0');
        } else {
            if (++fractionDigits > 2) return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        }
    }
    // Refuses "" and "." but lets ".5" and "5." through.
    if (wholeDigits == 0 && fractionDigits <= 0) return std::nullopt;
    // "0.5" has read 5 so far, which means 50 hundredths.
    if (fractionDigits == 1) fraction *= 10;
    const std::int64_t cents = whole * 100 + fraction;
    if (cents <= 0 || cents > Money::CENTS_MAX) return std::nullopt;
    return cents;
}

std::string centsText(std::int64_t cents) {
    // One unit at this value gives the value itself; 0 or less counts as not set and gives empty
    // text.
    Money money{cents, ""};
    return moneyText(money, 1);
}

std::optional<std::string> parseCurrency(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::string upper;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            upper += c;
        } else {
            return std::nullopt;
        }
    }
    return upper;
}

}  // namespace veltrix::analysis
