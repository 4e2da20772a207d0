// What the window says aloud: numbers as whole English words at any size, a spin's sentence with
// and without its number, the advice withheld as "no bet", the stop alerts, and any other
// message made fit to say.

#include "handsfree/spoken_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "named_cases.h"

namespace veltrix::window {
namespace {

// Each result is compared whole, so spacing and hyphens count: a hyphen joins tens and units, no
// "and" follows the hundred, and a group of zeros is passed over, as in 1'000'000, "one million".
// The lowest Amount is the hard case: its size is one more than the highest, so it can't be
// negated within the type, and its words must end in "eight" where the highest ends in "seven".
TEST(NumberWords, EveryMagnitudeWhole) {
    const std::vector<std::pair<Amount, std::string>> cases{
        {0, "zero"},
        {7, "seven"},
        {13, "thirteen"},
        {20, "twenty"},
        {36, "thirty-six"},
        {100, "one hundred"},
        {101, "one hundred one"},
        {999, "nine hundred ninety-nine"},
        {1000, "one thousand"},
        {1001, "one thousand one"},
        {2500, "two thousand five hundred"},
        {1'000'000, "one million"},
        {-42, "minus forty-two"},
        {TABLE_MAX_LIMIT,
         "one billion seventy-three million seven hundred forty-one thousand eight hundred "
         "twenty-four"},
        {std::numeric_limits<Amount>::max(),
         "nine quintillion two hundred twenty-three quadrillion three hundred seventy-two "
         "trillion thirty-six billion eight hundred fifty-four million seven hundred "
         "seventy-five thousand eight hundred seven"},
        {std::numeric_limits<Amount>::min(),
         "minus nine quintillion two hundred twenty-three quadrillion three hundred seventy-two "
         "trillion thirty-six billion eight hundred fifty-four million seven hundred "
         "seventy-five thousand eight hundred eight"},
    };
    for (const auto& [value, words] : cases) EXPECT_EQ(numberWords(value), words) << value;
}

// One spin with both of its expected sentences, so that each row checks the two WhatToSay modes
// against the same boxes.
struct SentenceCase {
    const char* name;
    std::int32_t number;
    // An empty list lights nothing, and the advice is then "No bet."
    std::vector<std::pair<std::int32_t, Amount>> lit;  // selector, stake
    const char* withNumber;
    const char* adviceAlone;
};

VELTRIX_NAMED_CASES(SpinSentence, SentenceCase);

TEST_P(SpinSentence, SaysTheNumberItsColourAndTheAdvice) {
    StakeBoxes boxes;
    // Boxes not listed keep their default state. The order of the list is lost here, so the order
    // of the spoken pairs has to come from spinSentence.
    for (const auto& [selector, stake] : GetParam().lit) boxes.at(selector) = {stake, true};
    EXPECT_EQ(spinSentence(GetParam().number, boxes, WhatToSay::NUMBER_AND_ADVICE),
              GetParam().withNumber);
    EXPECT_EQ(spinSentence(GetParam().number, boxes, WhatToSay::ADVICE_ALONE),
              GetParam().adviceAlone);
}

// Zero is said without a colour. ThreePairsInThePairsOrder lists even first, yet the sentence must
// say black, then one to eighteen, then even: the order is fixed and does not follow the table or
// the size of the stake.
const SentenceCase sentenceCases[] = {
    {"ZeroNoBet", 0, {}, "zero. No bet.", "No bet."},
    {"ZeroWithAdvice", 0, {{XN, 2}}, "zero. Next: black, two.", "Next: black, two."},
    {"BlackTwoPairs",
     17,
     {{XO, 1}, {XR, 4}},
     "seventeen, black. Next: red, four; odd, one.",
     "Next: red, four; odd, one."},
    {"RedNoBetWhenAdviceWithheld", 36, {}, "thirty-six, red. No bet.", "No bet."},
    {"ThreePairsInThePairsOrder",
     1,
     {{XE, 8}, {XM, 2}, {XN, 1}},
     "one, red. Next: black, one; one to eighteen, two; even, eight.",
     "Next: black, one; one to eighteen, two; even, eight."},
    {"TableMaximumSaidWhole",
     19,
     {{XP, TABLE_MAX_LIMIT}},
     "nineteen, red. Next: nineteen to thirty-six, one billion seventy-three million seven "
     "hundred forty-one thousand eight hundred twenty-four.",
     "Next: nineteen to thirty-six, one billion seventy-three million seven hundred forty-one "
     "thousand eight hundred twenty-four."},
};
// A TEST_P runs nothing by itself; a row added to sentenceCases becomes a test through this line.
INSTANTIATE_TEST_SUITE_P(Spins, SpinSentence, ::testing::ValuesIn(sentenceCases), test::caseName);

// 37 is refused even with ADVICE_ALONE, where the number would not be said, so the range check
// can't depend on the mode.
TEST(SpinWords, RefuseANumberOffTheWheel) {
    EXPECT_THROW(spinSentence(37, StakeBoxes{}, WhatToSay::ADVICE_ALONE), std::out_of_range);
    EXPECT_THROW(spinWords(-1), std::out_of_range);
}

// Alerts name passe and manque by those words, while the advice says the same pair as number
// ranges.
TEST(StopAlertSentence, NamesTheLimitAndThePair) {
    const std::vector<std::pair<StopAlert, std::string>> cases{
        {{StopAlert::Kind::STOP_LOSE, RED_BLACK, {}}, "Stop loss on red and black."},
        {{StopAlert::Kind::STOP_WIN, PASSE_MANQUE, {}}, "Stop win on passe and manque."},
        {{StopAlert::Kind::STOP_LOSE, EVEN_ODD, {}}, "Stop loss on even and odd."},
    };
    for (const auto& [alert, sentence] : cases) EXPECT_EQ(stopAlertSentence(alert), sentence);
}

struct MessageCase {
    const char* name;
    const char* message;
    const char* sentence;
};

VELTRIX_NAMED_CASES(MessageSentence, MessageCase);

TEST_P(MessageSentence, TheTextGivenMadeFitToSay) {
    EXPECT_EQ(messageSentence(GetParam().message), GetParam().sentence);
}

// A slash becomes "to" between numbers and "and" between words. A comma groups only when three
// digits follow: 2,500 is one number, but 12,34 is two. Closing marks shrink to one, a message
// without any gets a full stop, and an empty one stays empty. Twenty nines exceed even an unsigned
// 64-bit number, so they are read digit by digit.
const MessageCase messageCases[] = {
    {"StopAlertAsShown", "STOP LOSE ROUGE/NOIR !!!!", "STOP LOSE ROUGE and NOIR."},
    {"StopAlertWithoutASpace", "STOP WIN EVEN/ODD!!!!", "STOP WIN EVEN and ODD."},
    {"GroupedNumber", "Reality check: 2,500 spins!!",
     "Reality check: two thousand five hundred spins."},
    {"TableMaximumGrouped", "Stake 1,073,741,824 units",
     "Stake one billion seventy-three million seven hundred forty-one thousand eight hundred "
     "twenty-four units."},
    {"CommaThatGroupsNothing", "12,34 and 5,", "twelve, thirty-four and five."},
    {"RangeOfNumbers", "bet on 1/18", "bet on one to eighteen."},
    {"Decimal", "0.50 EUR a unit", "zero point five zero EUR a unit."},
    {"QuestionKept", "Stop here??", "Stop here?"},
    {"SpacesCollapsed", "  an   hour\n played ", "an hour played."},
    {"PastSixtyFourBitsDigitByDigit", "99999999999999999999",
     "nine nine nine nine nine nine nine nine nine nine nine nine nine nine nine nine nine nine "
     "nine nine."},
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Messages, MessageSentence, ::testing::ValuesIn(messageCases),
                         test::caseName);

}  // namespace
}  // namespace veltrix::window
