#include "decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace veltrix {
namespace {

std::string decimal(std::int32_t value) {
    char text[DECIMAL_TEXT_MAX];
    return std::string(text, writeDecimal(value, text));
}

// Each side of every change in digit count, both signs, and the ends of the range: where a
// digit count or a carry between digit pairs would go wrong.
std::vector<std::int32_t> boundaryValues() {
    std::vector<std::int32_t> values{0, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::min() + 1};
    for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10) {
        for (std::int64_t value : {power - 1, power, power + 1, 2 * power, 5 * power - 1}) {
            if (value > std::numeric_limits<std::int32_t>::max()) continue;
            values.push_back(static_cast<std::int32_t>(value));
            values.push_back(static_cast<std::int32_t>(-value));
        }
    }
    // Every power of two and its neighbours: the digit count is looked up by bit length.
    for (int bit = 0; bit < 31; ++bit) {
        const std::int64_t power = std::int64_t{1} << bit;
        for (std::int64_t value : {power - 1, power, power + 1}) {
            values.push_back(static_cast<std::int32_t>(value));
            values.push_back(static_cast<std::int32_t>(-value));
        }
    }
    return values;
}

TEST(DecimalTextTest, MatchesTheStandardTextAtEveryBoundary) {
    for (std::int32_t value : boundaryValues()) EXPECT_EQ(decimal(value), std::to_string(value));
}

TEST(DecimalTextTest, MatchesTheStandardTextAcrossTheRange) {
    // A stride through all of int32 that is prime to 10, so the last digits vary too.
    for (std::int64_t value = std::numeric_limits<std::int32_t>::min();
         value <= std::numeric_limits<std::int32_t>::max(); value += 104'729) {
        ASSERT_EQ(decimal(static_cast<std::int32_t>(value)), std::to_string(value));
    }
}

}  // namespace
}  // namespace veltrix
