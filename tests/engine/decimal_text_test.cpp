#include "decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace veltrix {
namespace {

std::string decimal(std::int64_t value) {
    char text[DECIMAL_TEXT_MAX];
    return std::string(text, writeDecimal(value, text));
}

// Each side of every change in digit count, both signs, and the ends of the range: where a
// digit count or a carry between digit pairs would go wrong.
std::vector<std::int64_t> boundaryValues() {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> values{0, HIGHEST, HIGHEST - 1, LOWEST, LOWEST + 1};
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t value : {power - 1, power, power + 1}) {
            values.push_back(value);
            values.push_back(-value);
        }
        for (std::int64_t factor : {2, 5}) {
            if (power > HIGHEST / factor) continue;
            values.push_back(factor * power - 1);
            values.push_back(-(factor * power - 1));
        }
        if (power > HIGHEST / 10) break;  // 10^18 was the last power of ten
    }
    // Every power of two and its neighbours: the digit count is guessed from the bit length.
    for (int bit = 0; bit < 63; ++bit) {
        const std::int64_t power = std::int64_t{1} << bit;
        for (std::int64_t value : {power - 1, power, power + 1}) {
            values.push_back(value);
            values.push_back(-value);
        }
    }
    return values;
}

TEST(DecimalTextTest, MatchesTheStandardTextAtEveryBoundary) {
    for (std::int64_t value : boundaryValues()) EXPECT_EQ(decimal(value), std::to_string(value));
}

TEST(DecimalTextTest, MatchesTheStandardTextAcrossTheRange) {
    // A stride through all of int32 that is prime to 10, so the last digits vary too.
    for (std::int64_t value = std::numeric_limits<std::int32_t>::min();
         value <= std::numeric_limits<std::int32_t>::max(); value += 104'729) {
        ASSERT_EQ(decimal(value), std::to_string(value));
    }
    // And through all of int64, with a stride near 2^44 that is also prime to 10.
    constexpr std::int64_t STRIDE = 17'592'186'044'423;
    for (std::int64_t value = std::numeric_limits<std::int64_t>::min() + 3;
         value <= std::numeric_limits<std::int64_t>::max() - STRIDE; value += STRIDE) {
        ASSERT_EQ(decimal(value), std::to_string(value));
    }
}

TEST(DecimalTextTest, MatchesTheStandardTextForEveryCarnetSizedValue) {
    // Stakes, balances, gains and row numbers: below 10,000 they take the pair-table path,
    // whose lengths change at 10, 100 and 1,000 and at the sign.
    for (std::int64_t value = -10'001; value <= 10'001; ++value)
        ASSERT_EQ(decimal(value), std::to_string(value));
}

// Every writer of a number: the signed one, the one for counts (a negative count takes its long
// way), and the CSV's, which add the comma and count it.
TEST(DecimalTextTest, EveryWriterGivesTheStandardText) {
    struct Writer {
        const char* name;
        std::size_t (*write)(std::int64_t, char*);
        const char* after;
    };
    const Writer writers[] = {{"writeDecimal", writeDecimal, ""},
                              {"writeCount", writeCount, ""},
                              {"writeDecimalThenComma", writeDecimalThenComma, ","},
                              {"writeCountThenComma", writeCountThenComma, ","}};
    std::vector<std::int64_t> values = boundaryValues();
    for (std::int64_t value = -10'001; value <= 10'001; ++value) values.push_back(value);
    for (const Writer& writer : writers) {
        for (std::int64_t value : values) {
            char text[DECIMAL_TEXT_MAX + 1];
            ASSERT_EQ(std::string(text, writer.write(value, text)),
                      std::to_string(value) + writer.after)
                << writer.name;
        }
    }
}

}  // namespace
}  // namespace veltrix
