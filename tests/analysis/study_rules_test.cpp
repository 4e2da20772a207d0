// The fields of a study as the window and veltrix-replay read them: each field's real range at
// both ends, blanks, and the text that is no whole number, in the words both front ends show.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "named_cases.h"
#include "study_rules.h"

namespace veltrix::analysis {
namespace {

using Read = std::variant<std::uint64_t, std::string>;

// Checks reading in three layers: one text through parseStudyField, numeric rules through
// checkRules, and a full set of five texts through readStudyFields. A refusal is compared word for
// word, so changing a message or a range limit means changing the rows here too. The checkRules
// test takes its expected words from parseStudyField itself, which holds the two to the same
// wording. The tests share only constants and small helpers that return fresh values, so they can
// run in any order.
struct FieldCase {
    const char* name;
    StudyField field;
    std::string text;
    // Holds either the number or the message, and the variant compares which of the two it holds
    // before comparing the content. Rows write 1U rather than 1 because a signed int would narrow
    // to uint64_t, which the variant's converting constructor rejects.
    Read expected;
};
VELTRIX_NAMED_CASES(StudyFieldText, FieldCase);

TEST_P(StudyFieldText, ReadsTheNumberOrSaysWhatIsWrong) {
    EXPECT_EQ(parseStudyField(GetParam().field, GetParam().text), GetParam().expected);
}

constexpr auto BANKROLL = StudyField::BANKROLL;
constexpr auto GOAL = StudyField::GOAL;
constexpr auto SPINS = StudyField::SPINS;
constexpr auto SESSIONS = StudyField::SESSIONS;
constexpr auto SEED = StudyField::SEED;

// Puts the message in the string alternative, so a row expecting a refusal can never equal a
// parsed number.
Read problem(const char* text) {
    return std::string(text);
}

// The rows tell three refusals apart, all after the blanks around the text are dropped: nothing
// left is "empty", anything but digits is quoted as "not a whole number", and digits alone can
// only be "outside" the range. That last one holds even when the digits overflow 64 bits: the 23
// nines are shown as typed, without the leading space. googletest needs a distinct name for each
// row.
INSTANTIATE_TEST_SUITE_P(
    Study, StudyFieldText,
    ::testing::Values(
        FieldCase{"BankrollLowest", BANKROLL, "1", 1U},
        FieldCase{"BankrollHighest", BANKROLL, "1099511627776", 1099511627776U},
        FieldCase{"BankrollZero", BANKROLL, "0", problem("0 is outside 1..1099511627776")},
        FieldCase{"BankrollPastHighest", BANKROLL, "1099511627777",
                  problem("1099511627777 is outside 1..1099511627776")},
        FieldCase{"BankrollInHex", BANKROLL, "0x10",
                  problem("\"0x10\" is not a whole number 1..1099511627776")},
        FieldCase{"BankrollPast64BitsShownAsTyped", BANKROLL, " 99999999999999999999999",
                  problem("99999999999999999999999 is outside 1..1099511627776")},
        // Zeros in front change nothing; the value is what is shown.
        FieldCase{"BankrollOfZerosShownAsItsValue", BANKROLL, "000",
                  problem("0 is outside 1..1099511627776")},
        FieldCase{"GoalZeroIsNoGoal", GOAL, "0", 0U},
        FieldCase{"GoalHighest", GOAL, "1099511627776", 1099511627776U},
        FieldCase{"GoalPastHighest", GOAL, "1099511627777",
                  problem("1099511627777 is outside 0..1099511627776")},
        FieldCase{"GoalNegative", GOAL, "-1",
                  problem("\"-1\" is not a whole number 0..1099511627776")},
        FieldCase{"GoalWithAPlus", GOAL, "+5",
                  problem("\"+5\" is not a whole number 0..1099511627776")},
        FieldCase{"SpinsLowest", SPINS, "1", 1U},
        FieldCase{"SpinsHighest", SPINS, "1000000", 1000000U},
        FieldCase{"SpinsZero", SPINS, "0", problem("0 is outside 1..1000000")},
        FieldCase{"SpinsPastHighest", SPINS, "1000001", problem("1000001 is outside 1..1000000")},
        FieldCase{"SpinsInExponentForm", SPINS, "1e3",
                  problem("\"1e3\" is not a whole number 1..1000000")},
        FieldCase{"SpinsWithDecimals", SPINS, "2.5",
                  problem("\"2.5\" is not a whole number 1..1000000")},
        FieldCase{"SpinsWithZerosInFront", SPINS, "007", 7U},
        FieldCase{"SessionsLowest", SESSIONS, "1", 1U},
        FieldCase{"SessionsHighest", SESSIONS, "100000000", 100000000U},
        FieldCase{"SessionsZero", SESSIONS, "0", problem("0 is outside 1..100000000")},
        FieldCase{"SessionsPastHighest", SESSIONS, "100000001",
                  problem("100000001 is outside 1..100000000")},
        FieldCase{"SessionsBlank", SESSIONS, "",
                  problem("empty; give a whole number 1..100000000")},
        FieldCase{"SessionsOnlyBlanks", SESSIONS, " \t ",
                  problem("empty; give a whole number 1..100000000")},
        FieldCase{"SessionsWithBlanksAround", SESSIONS, " \t10\t ", 10U},
        FieldCase{"SessionsWithLettersAfter", SESSIONS, "12a",
                  problem("\"12a\" is not a whole number 1..100000000")},
        // Blanks inside are no blanks around: the text, trimmed, is quoted as it was.
        FieldCase{"SessionsWithABlankInside", SESSIONS, " 1 0 ",
                  problem("\"1 0\" is not a whole number 1..100000000")},
        // Only spaces and tabs are blanks; a line break is part of the text.
        FieldCase{"SessionsWithALineBreak", SESSIONS, "10\n",
                  problem("\"10\n\" is not a whole number 1..100000000")},
        FieldCase{"SeedZero", SEED, "0", 0U},
        FieldCase{"SeedHighest", SEED, "18446744073709551615", 18446744073709551615U},
        FieldCase{"SeedPast64Bits", SEED, "18446744073709551616",
                  problem("18446744073709551616 is outside 0..18446744073709551615")},
        FieldCase{"SeedNegative", SEED, "-1",
                  problem("\"-1\" is not a whole number 0..18446744073709551615")}),
    test::caseName);

// checkRules and the fields agree: the ends of each range pass, and one past them is refused in
// the words the field's text gets.
TEST(StudyRules, CheckRulesAgreesWithTheFieldRanges) {
    // The values stand in the order bankroll, goal, spins, here each at its lowest. An empty
    // result means the rules pass.
    EXPECT_FALSE(checkRules({1, 0, 1}));
    EXPECT_FALSE(
        checkRules({SessionRules::BANKROLL_MAX, SessionRules::GOAL_MAX, SessionRules::SPINS_MAX}));
    // Pairs rules that break one limit with the text a user would type for the same number.
    struct Past {
        SessionRules rules;
        StudyField field;
        std::string text;
    };
    // Each row keeps the other two values in range, so the error can only come from the field it
    // names.
    for (const Past& past :
         {Past{{0, 0, 1}, BANKROLL, "0"},
          Past{{SessionRules::BANKROLL_MAX + 1, 0, 1}, BANKROLL, "1099511627777"},
          Past{{1, SessionRules::GOAL_MAX + 1, 1}, GOAL, "1099511627777"},
          Past{{1, 0, 0}, SPINS, "0"},
          Past{{1, 0, SessionRules::SPINS_MAX + 1}, SPINS, "1000001"}}) {
        const std::optional<FieldError> error = checkRules(past.rules);
        // Must be an ASSERT: it leaves the test before the next lines dereference an empty
        // optional.
        ASSERT_TRUE(error) << past.text;
        EXPECT_EQ(error->field, rangeOf(past.field).name);
        // Wrapping the problem in Read makes this fail as well if the field accepts the text. For
        // {1, 0, 0} both sides must be "0 is outside 1..1000000".
        EXPECT_EQ(Read(error->problem), parseStudyField(past.field, past.text));
    }
    // A negative goal has no text of its own in a field; the rules still name it.
    EXPECT_EQ(checkRules({1, -1, 1})->text(), "goal: -1 is outside 0..1099511627776");
}

// The texts are in the order bankroll, goal, spins, sessions, seed. Each call returns a new set,
// so a test can change one field without touching another test's input.
StudyFieldsText windowStart() {
    return {"100", "20", "200", "10000", ""};
}

TEST(StudyFieldsRead, TheWindowsStartingFieldsAreTheDefaults) {
    const auto read = readStudyFields(windowStart());
    // Stops here with a clear failure if a field was refused; otherwise std::get would throw
    // bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<StudyFields>(read));
    const StudyFields& fields = std::get<StudyFields>(read);
    // Taking the expected values from a default SessionRules ties the texts above to it: changing
    // a default without its text, or the reverse, fails here.
    const SessionRules defaults;
    EXPECT_EQ(fields.rules.bankroll, defaults.bankroll);
    EXPECT_EQ(fields.rules.goal, defaults.goal);
    EXPECT_EQ(fields.rules.spins, defaults.spins);
    EXPECT_EQ(fields.sessions, DEFAULT_SESSIONS);
    // A blank seed is accepted and means no seed, while a blank spins field is refused.
    EXPECT_EQ(fields.seed, std::nullopt);
}

TEST(StudyFieldsRead, EveryFieldLandsInItsPlace) {
    // All five values differ, so two swapped fields would show. The blanks and tabs also check
    // trimming through this path, and the seed is the largest 64-bit value, which a signed or
    // narrower step would spoil.
    const auto read = readStudyFields({" 7", "0", "1000000\t", "3", " 18446744073709551615 "});
    ASSERT_TRUE(std::holds_alternative<StudyFields>(read));
    const StudyFields& fields = std::get<StudyFields>(read);
    EXPECT_EQ(fields.rules.bankroll, 7);
    EXPECT_EQ(fields.rules.goal, 0);
    EXPECT_EQ(fields.rules.spins, 1000000U);
    EXPECT_EQ(fields.sessions, 3U);
    EXPECT_EQ(fields.seed, 18446744073709551615U);

    StudyFieldsText blankSeed = windowStart();
    // Only the seed changes from a set known to be accepted, so the result depends on it alone.
    // Spaces and tabs must count as blank, just like the empty text.
    blankSeed.seed = " \t";
    EXPECT_EQ(std::get<StudyFields>(readStudyFields(blankSeed)).seed, std::nullopt);
}

// The message is the whole text of the error: the field's name, a colon, then the problem as the
// single-field cases word it.
struct RefusedCase {
    const char* name;
    StudyFieldsText text;
    std::string message;
};
VELTRIX_NAMED_CASES(StudyFieldsRefused, RefusedCase);

// Only one error comes back even when several fields are bad, so the order of checking is part of
// what users see.
TEST_P(StudyFieldsRefused, NameTheFirstBadFieldInOrder) {
    const auto read = readStudyFields(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<FieldError>(read));
    EXPECT_EQ(std::get<FieldError>(read).text(), GetParam().message);
}

// Every row but the last spoils two neighbouring fields and expects the earlier one. With "0x10"
// and "x" the message is about bankroll, and the goal goes unmentioned. The last row spoils the
// seed alone, since no field follows it. A new field needs a row that pairs it with its neighbour.
INSTANTIATE_TEST_SUITE_P(
    Study, StudyFieldsRefused,
    ::testing::Values(RefusedCase{"BankrollBeforeGoal",
                                  {"0x10", "x", "200", "10000", ""},
                                  "bankroll: \"0x10\" is not a whole number 1..1099511627776"},
                      RefusedCase{"GoalBeforeSpins",
                                  {"100", "-1", "0", "10000", ""},
                                  "goal: \"-1\" is not a whole number 0..1099511627776"},
                      RefusedCase{"SpinsBeforeSessions",
                                  {"100", "20", "", "0", ""},
                                  "spins: empty; give a whole number 1..1000000"},
                      RefusedCase{"SessionsBeforeSeed",
                                  {"100", "20", "200", "100000001", "x"},
                                  "sessions: 100000001 is outside 1..100000000"},
                      RefusedCase{"Seed",
                                  {"100", "20", "200", "10000", "x"},
                                  "seed: \"x\" is not a whole number 0..18446744073709551615"}),
    test::caseName);

}  // namespace
}  // namespace veltrix::analysis
