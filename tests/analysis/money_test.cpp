// Money beside units: exact at every amount, and a unit's value read as the player types it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "money.h"

namespace veltrix::analysis {
namespace {

// Units times cents gives hundredths, then commas group the whole part: -2049 units at 50 cents
// are -102450, shown as "-1,024.50 EUR". INT64_MIN has no positive counterpart in 64 bits, so its
// row fails if the sign is taken off in that type. An empty currency leaves no trailing space, and
// a default Money gives no text at all.
TEST(Money, IsShownExactlyAndGrouped) {
    const Money halfEuro{50, "EUR"};
    const struct {
        Money money;
        Amount units;
        const char* text;
    } cases[] = {
        {halfEuro, 4, "2.00 EUR"},
        {halfEuro, 1, "0.50 EUR"},
        {halfEuro, -2049, "-1,024.50 EUR"},
        {halfEuro, 0, "0.00 EUR"},
        {{1, "GBP"}, 1073741824, "10,737,418.24 GBP"},
        // The largest amount at the largest value: past 64 bits of cents, still exact.
        {{Money::CENTS_MAX, "X"}, INT64_MAX, "9,223,372,036,854,775,807,000,000.00 X"},
        {{Money::CENTS_MAX, ""}, INT64_MIN, "-9,223,372,036,854,775,808,000,000.00"},
        {{}, 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyText(c.money, c.units), c.text) << c.units;
}

// Sessions of different currencies are still summed as plain hundredths, 200 + 100 giving "3.00",
// and only the word "mixed" tells that the sum is of no single currency. Units without a value add
// nothing to the amount but also turn the currency to "mixed", while a total made of them alone
// stays empty.
TEST(Money, ATotalPricesEachSessionAtItsOwnValue) {
    const Money halfEuro{50, "EUR"}, twoEuro{200, "EUR"}, pound{100, "GBP"};
    const struct {
        const char* name;
        std::vector<std::pair<Money, Amount>> sessions;
        const char* text;
        const char* currency;
    } cases[] = {
        {"none", {}, "", ""},
        {"units alone", {{Money{}, 7}}, "", ""},
        {"one value", {{halfEuro, 4}, {halfEuro, -9}}, "-2.50 EUR", "EUR"},
        // 4 x 0.50 + 3 x 2.00, each at its own value.
        {"a change of value", {{halfEuro, 4}, {twoEuro, 3}}, "8.00 EUR", "EUR"},
        {"two currencies", {{halfEuro, 4}, {pound, 1}}, "3.00 mixed", "mixed"},
        {"some without a value", {{halfEuro, 4}, {Money{}, 100}}, "2.00 mixed", "mixed"},
        // Past 64 bits of hundredths, still exact.
        {"the largest",
         {{{Money::CENTS_MAX, "X"}, INT64_MAX}, {{Money::CENTS_MAX, "X"}, 1}},
         "9,223,372,036,854,775,808,000,000.00 X",
         "X"},
    };
    for (const auto& c : cases) {
        MoneyTotal total;
        // Units can't be summed first and priced once, since the value may change between
        // sessions: 4 x 50 + 3 x 200 = 800 hundredths.
        for (const auto& [money, units] : c.sessions) total.add(money, units);
        EXPECT_EQ(total.text(), c.text) << c.name;
        EXPECT_EQ(total.currency(), c.currency) << c.name;
    }
}

// A value must be above zero and at most 1,000,000.00, with no more than two decimals; a sign, an
// exponent, a leading comma or a second point gives nullopt.
TEST(Money, AUnitsValueIsReadAsTyped) {
    const struct {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"0.50", 50},
        {"0.5", 50},
        {"2", 200},
        {".25", 25},
        {"1,000.25", 100025},
        {"1000000", 100000000},
        {"1000000.01", std::nullopt},
        {"0", std::nullopt},
        {"0.00", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"0.505", std::nullopt},
        {"-1", std::nullopt},
        {"1e3", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseUnitCents(c.text), c.cents) << c.text;
    EXPECT_EQ(centsText(50), "0.50");
    // Unlike moneyText, this form has no grouping commas.
    EXPECT_EQ(centsDecimalText(-102450), "-1024.50");
    // Lower case is accepted and stored as capitals, so "eur" and "EUR" count as one currency in a
    // total.
    EXPECT_EQ(parseCurrency("eur"), std::optional<std::string>("EUR"));
    EXPECT_EQ(parseCurrency("E U"), std::nullopt);
    EXPECT_EQ(parseCurrency("TOOLONGXX"), std::nullopt);
    EXPECT_EQ(parseCurrency(""), std::nullopt);
}

}  // namespace
}  // namespace veltrix::analysis
