/*
 * Turns numbers, spins, advice, stop alerts and free messages into English sentences for a voice.
 * Amounts held as integers go through numberWords, while written text goes through spokenForm,
 * which reads its digits back into a value; both meet in magnitudeWords, which speaks in groups of
 * three digits. The sentence builders add only the lead, the separators and the closing stop
 * around those words. Nothing is kept between calls: the tables are constants and each function
 * builds its own string.
 */
#include "handsfree/spoken_text.h"

#include <array>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "chance_family.h"
#include "rout.h"

namespace veltrix::window {

namespace {

constexpr std::array<std::string_view, 20> UNITS{
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two stay empty because everything below twenty is taken
// from UNITS.
constexpr std::array<std::string_view, 10> TENS{"",      "",      "twenty",  "thirty", "forty",
                                                "fifty", "sixty", "seventy", "eighty", "ninety"};
// Short scale, as American English says it: each a thousand times the one before.
constexpr std::array<std::string_view, 7> SCALES{"",         "thousand",    "million",    "billion",
                                                 "trillion", "quadrillion", "quintillion"};

constexpr std::string_view NEXT = "Next: ";
constexpr std::string_view NO_BET = "No bet.";
constexpr std::string_view STOP_LOSS = "Stop loss on ";
constexpr std::string_view STOP_WIN = "Stop win on ";
constexpr std::string_view MINUS = "minus ";
constexpr std::string_view POINT = " point";
constexpr std::string_view PAIR_JOIN = " and ";  // "red/black": "red and black"
constexpr std::string_view RANGE_JOIN = " to ";  // "1/18": "one to eighteen"

void append(std::string& text, std::string_view word) {
    if (!text.empty()) text += ' ';
    text += word;
}

// 1..999 -> "seven hundred forty-one".
void appendGroup(std::string& text, unsigned group) {
    if (group >= 100) {
        append(text, UNITS[group / 100]);
        append(text, "hundred");
        group %= 100;
    }
    // The hyphen and unit are added directly, since append would put a space between them: 741
    // leaves 41 here, said as "forty-one". A round hundred leaves 0 and adds nothing.
    if (group >= 20) {
        append(text, TENS[group / 10]);
        if (group % 10 != 0) {
            text += '-';
            text += UNITS[group % 10];
        }
    } else if (group > 0) {
        append(text, UNITS[group]);
    }
}

std::string magnitudeWords(std::uint64_t magnitude) {
    // Zero has no group to speak, so without this line the result would be empty.
    if (magnitude == 0) return std::string(UNITS[0]);
    // Lowest group first: 2,500 is stored as 500, then 2. Seven groups reach past the twenty
    // digits of the largest 64-bit value, so nothing is cut off.
    std::array<unsigned, SCALES.size()> groups{};
    for (unsigned& group : groups) {
        group = static_cast<unsigned>(magnitude % 1000);
        magnitude /= 1000;
    }
    std::string text;
    // The test compares before it decrements, so the body sees 6 down to 0 although the index is
    // unsigned.
    for (std::size_t scale = groups.size(); scale-- > 0;) {
        // An empty group drops its scale name too: 1,000,005 is "one million five".
        if (groups[scale] == 0) continue;
        appendGroup(text, groups[scale]);
        if (scale > 0) append(text, SCALES[scale]);
    }
    return text;
}

bool isDigit(char c) {
    // The cast matters where char is signed: a byte above 127 would arrive negative, which isdigit
    // does not accept.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The length of the number at text[at]: its digits and the commas that group them by three
// ("1,073,741,824"); a comma not followed by exactly three digits ends it.
std::size_t numberLength(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    // In "1,234,56" the first comma is taken with its three digits; the second has only two after
    // it, so the length is 5.
    while (end < text.size() && text[end] == ',') {
        std::size_t digits = 0;
        while (end + 1 + digits < text.size() && isDigit(text[end + 1 + digits])) ++digits;
        if (digits != 3) break;
        end += 4;
    }
    return end - at;
}

// The words of a number as written, its grouping commas left out; one digit at a time past
// what 64 bits hold, so that nothing is lost or wrapped.
std::string writtenNumberWords(std::string_view written) {
    std::string digits;
    for (const char c : written)
        if (c != ',') digits += c;
    constexpr std::uint64_t LIMIT = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value never wraps. With 1844674407370955161 held, a next
        // digit 5 just fits and a 6 does not; the whole number is then said again from its first
        // digit.
        if (value > (LIMIT - digit) / 10) {
            std::string text;
            for (const char each : digits)
                append(text, UNITS[static_cast<std::size_t>(each - '0')]);
            return text;
        }
        value = value * 10 + digit;
    }
    return magnitudeWords(value);
}

// A written text made fit to say: numbers as words, a slash as "and" (or "to" between
// numbers), runs of '!' as one full stop and of '?' as one question mark, no space before a
// mark, spaces collapsed.
std::string spokenForm(std::string_view text) {
    std::string out;
    // Sets words off with one space unless one is already there; given an empty string it leaves
    // just that space.
    const auto put = [&out](std::string_view words) {
        if (!out.empty() && out.back() != ' ') out += ' ';
        out += words;
    };
    // The first mark of a run wins: "?!" stays a question mark and "!?" becomes a full stop.
    const auto mark = [&out](char c) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (!out.empty() && (out.back() == '.' || out.back() == '?')) return;
        out += c;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (isDigit(c)) {
            const std::size_t length = numberLength(text, i);
            put(writtenNumberWords(text.substr(i, length)));
            i += length;
            // "0.50": the digits after the point one by one, as a price is read.
            if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
                out += POINT;
                for (++i; i < text.size() && isDigit(text[i]); ++i)
                    put(UNITS[static_cast<std::size_t>(text[i] - '0')]);
            }
            // The index already stands past the number, so the step at the loop's end must be
            // skipped.
            continue;
        }
        if (c == '/') {
            // The neighbours are read from the source text, because in the output a digit has
            // already become a word.
            const bool range =
                i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() && isDigit(text[i + 1]);
            const bool pair =
                i > 0 && isLetter(text[i - 1]) && i + 1 < text.size() && isLetter(text[i + 1]);
            if (range || pair) {
                while (!out.empty() && out.back() == ' ') out.pop_back();
                out += range ? RANGE_JOIN : PAIR_JOIN;
            } else {
                // A slash with other neighbours, as in "1 / 18", is not said and leaves a single
                // space.
                put("");
            }
        } else if (c == '!' || c == '.') {
            mark('.');
        } else if (c == '?') {
            mark('?');
        } else if (c == ',' || c == ';' || c == ':') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += c;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
        ++i;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// "19 to 36" -> "nineteen to thirty-six"; "red" stays.
std::string sideWords(const ChanceSide& side) {
    return spokenForm(side.spokenName);
}

}  // namespace

std::string numberWords(Amount value) {
    // The magnitude as unsigned: -2^63 has no positive Amount.
    if (value >= 0) return magnitudeWords(static_cast<std::uint64_t>(value));
    // Both the conversion and the subtraction wrap modulo 2^64: -42 becomes 2^64 - 42, then 42.
    // The lowest value comes out as 2^63.
    return std::string(MINUS) +
           magnitudeWords(std::uint64_t{0} - static_cast<std::uint64_t>(value));
}

std::string spinWords(std::int32_t number) {
    if (number < 0 || number > WHEEL_MAX)
        throw std::out_of_range("a spin's number runs from 0 to 36, not " + std::to_string(number));
    // Zero is said without a colour, so it returns before the red/black lookup.
    if (number == 0) return numberWords(0);
    const char colour = numberLabels(number)[static_cast<std::size_t>(Label::RN)];
    // The side is used unchecked below, which relies on the label of each number from 1 up
    // matching a side of the red/black pair.
    const ChanceSide* side = sideOf(CHANCE_FAMILY[RED_BLACK], colour);
    return numberWords(number) + ", " + sideWords(*side);
}

std::string adviceSentence(const StakeBoxes& boxes) {
    std::string text;
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) {
        for (const ChanceSide* side : {&member.first, &member.second}) {
            const StakeBox& box = boxes.at(side->stakeBox);
            if (!box.advised) continue;
            // Empty text means that no side has been named yet, so the first gets the lead and
            // later ones a semicolon. The same test at the end chooses "No bet."
            text += text.empty() ? NEXT : "; ";
            text += sideWords(*side) + ", " + numberWords(box.stake);
        }
    }
    return text.empty() ? std::string(NO_BET) : text + '.';
}

std::string spinSentence(std::int32_t number, const StakeBoxes& boxes, WhatToSay what) {
    const std::string spin = spinWords(number);  // checked even when it goes unsaid
    const std::string advice = adviceSentence(boxes);
    if (what == WhatToSay::ADVICE_ALONE) return advice;
    // The advice brings its own closing stop, as in "zero. No bet."
    return spin + ". " + advice;
}

std::string stopAlertSentence(const StopAlert& alert) {
    const std::string_view lead = alert.kind == StopAlert::Kind::STOP_LOSE ? STOP_LOSS : STOP_WIN;
    return std::string(lead) + spokenForm(CHANCE_FAMILY[alert.pair].displayName) + '.';
}

std::string messageSentence(std::string_view message) {
    std::string text = spokenForm(message);
    // A trailing "Limit reached:" becomes "Limit reached."; a blank message stays empty instead of
    // turning into a lone full stop.
    while (!text.empty() && (text.back() == ',' || text.back() == ';' || text.back() == ':'))
        text.pop_back();
    if (!text.empty() && text.back() != '.' && text.back() != '?') text += '.';
    return text;
}

}  // namespace veltrix::window
