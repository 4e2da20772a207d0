#pragma once
// What a betting unit is worth, when the player says so: "0.50 EUR". VELTRIX advises and counts
// in units; money is shown beside them, never instead, and limits stay in units. A unit's value
// is kept in hundredths, so that every sum of money is exact.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "amounts.h"

namespace veltrix::analysis {

struct Money {
    static constexpr std::int64_t CENTS_MAX = 100'000'000;  // a unit is worth at most 1,000,000.00
    std::int64_t unitCents = 0;                             // 0: units alone
    std::string currency;                                   // "EUR": 1 to 8 letters

    bool isSet() const { return unitCents > 0; }
    friend bool operator==(const Money&, const Money&) = default;
};

// "2.00 EUR" for 4 units of 0.50 EUR, "-1,024.50 EUR" with thousands grouped; empty when no
// value is set. Exact at any amount: the product is taken in 128 bits.
std::string moneyText(const Money& money, Amount units);

// Hundredths of a currency, wide enough for any Amount at any unit value, and for the sum of
// as many sessions as an archive can hold.
__extension__ using Cents = __int128;

// "1,024.50 EUR" for 102,450 hundredths; without the currency when it is empty.
std::string centsAmountText(Cents cents, const std::string& currency);
// "1024.50": as a file holds it, ungrouped, with no currency.
std::string centsDecimalText(Cents cents);

// Money summed over sessions that each carry their own unit value: each session's units are
// priced at its own value, in exact hundredths. The currency is the one they share, or "mixed"
// when they differ, or when some carry a value and others none.
class MoneyTotal {
  public:
    void add(const Money& money, Amount units);
    bool isSet() const { return priced_ > 0; }
    bool isMixed() const { return mixed_ || (priced_ > 0 && unpriced_ > 0); }
    Cents cents() const { return cents_; }
    // The shared currency, "mixed", or empty when the sessions carry none.
    std::string currency() const;
    // "12.50 EUR", "12.50 mixed"; empty when no session carried a value.
    std::string text() const;
    // "12.50", as a file holds it; empty when no session carried a value.
    std::string decimalText() const;

  private:
    Cents cents_ = 0;
    std::string currency_;
    std::int64_t priced_ = 0;
    std::int64_t unpriced_ = 0;
    bool mixed_ = false;
};

// A unit's value as the player types it: "0.5", "0.50", "2", "1,000.25". Nothing for anything
// else, for 0 and for more than Money::CENTS_MAX hundredths.
std::optional<std::int64_t> parseUnitCents(std::string_view text);
// 50 -> "0.50".
std::string centsText(std::int64_t cents);
// A currency as the player types it: letters A-Z or a-z, 1 to 8 of them, given in capitals.
std::optional<std::string> parseCurrency(std::string_view text);

}  // namespace veltrix::analysis
