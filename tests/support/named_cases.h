#pragma once
// A table of named cases for a parameterised test. A case is a struct whose first member is
// its `name` (a `const char*`, or a std::string where the names are made); the name becomes the
// test's name, and it is all a failure prints of the case, instead of a dump of its bytes.
//
//   struct StakeCase { const char* name; std::int64_t balance; std::int64_t stake; };
//   VELTRIX_NAMED_CASES(GetpnTest, StakeCase);
//   TEST_P(GetpnTest, StakeForBalance) { ... GetParam().balance ... }
//   INSTANTIATE_TEST_SUITE_P(Ledger, GetpnTest, ::testing::Values(StakeCase{"Zero", 0, 1}),
//                            veltrix::test::caseName);

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace veltrix::test {

// The test name of a case: its own name.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace veltrix::test

// How gtest prints a case of type `Case`: by its name. PrintTo must sit beside the case type,
// where gtest's lookup finds it, hence a macro.
#define VELTRIX_PRINTS_CASE_NAME(Case)                                        \
    [[maybe_unused]] void PrintTo(const Case& namedCase, std::ostream* out) { \
        *out << namedCase.name;                                               \
    }

// The fixture `Fixture` over cases of type `Case`, printed by their names.
#define VELTRIX_NAMED_CASES(Fixture, Case) \
    VELTRIX_PRINTS_CASE_NAME(Case)         \
    class Fixture : public ::testing::TestWithParam<Case> {}
