#pragma once
// What a session study may be asked for, in one place for the window's RISK tab and
// veltrix-replay --sessions: the rules that end a session, the range of every field, and the
// reading of a field's text, so that both front ends take the same numbers and refuse the
// others in the same words.
//
//   "bankroll: 0 is outside 1..1099511627776"
//   "goal: \"-1\" is not a whole number 0..1099511627776"
//   "sessions: empty; give a whole number 1..100000000"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "amounts.h"

namespace veltrix::analysis {

// What ends a session, and its limits.
struct SessionRules {
    static constexpr Amount BANKROLL_MAX = Amount{1} << 40;
    static constexpr Amount GOAL_MAX = Amount{1} << 40;
    static constexpr std::uint32_t SPINS_MAX = 1'000'000;

    Amount bankroll = 100;      // units brought to the table, 1..BANKROLL_MAX
    Amount goal = 20;           // net result that ends the session, 1..GOAL_MAX; 0 is no goal
    std::uint32_t spins = 200;  // spins at most, 1..SPINS_MAX
};

// A study keeps two 8-byte figures per session for each plan, for its percentiles: 3.2 GB here
// under the two default plans, 14.4 GB under all nine (study_memory.h).
inline constexpr std::uint64_t SESSIONS_MAX = 100'000'000;
// What the window offers before anything is typed.
inline constexpr std::uint64_t DEFAULT_SESSIONS = 10'000;

// The fields of a study, in the order they are checked.
enum class StudyField : std::uint8_t { BANKROLL, GOAL, SPINS, SESSIONS, SEED };
inline constexpr std::size_t STUDY_FIELDS = 5;

// A field's name, as messages say it, and the whole numbers it takes.
struct FieldRange {
    std::string_view name;
    std::uint64_t low = 0, high = 0;
};

inline constexpr std::array<FieldRange, STUDY_FIELDS> STUDY_FIELD_RANGES{{
    {"bankroll", 1, SessionRules::BANKROLL_MAX},
    {"goal", 0, SessionRules::GOAL_MAX},
    {"spins", 1, SessionRules::SPINS_MAX},
    {"sessions", 1, SESSIONS_MAX},
    {"seed", 0, std::numeric_limits<std::uint64_t>::max()},
}};

constexpr const FieldRange& rangeOf(StudyField field) {
    return STUDY_FIELD_RANGES[static_cast<std::size_t>(field)];
}

// A whole number low..high, written in decimal digits only, with blanks (spaces and tabs)
// around it allowed; or what is wrong with the text. The problem quotes the text as given:
// a front end that prints it where control bytes matter escapes it.
std::variant<std::uint64_t, std::string> parseWholeNumber(std::string_view text, std::uint64_t low,
                                                          std::uint64_t high);
// The same in the field's range.
std::variant<std::uint64_t, std::string> parseStudyField(StudyField field, std::string_view text);

// A field a study cannot run with, and why.
struct FieldError {
    std::string field;    // "bankroll"
    std::string problem;  // "0 is outside 1..1099511627776"
    std::string text() const { return field + ": " + problem; }
};

// The rules out of their ranges, the first field found in the order of StudyField.
std::optional<FieldError> checkRules(const SessionRules& rules);

// What the window's fields hold, as typed.
struct StudyFieldsText {
    std::string bankroll, goal, spins, sessions, seed;
};

// The fields read.
struct StudyFields {
    SessionRules rules;
    std::uint64_t sessions = DEFAULT_SESSIONS;
    std::optional<std::uint64_t> seed;  // none when the seed was left blank: the caller draws one
};

// The fields, or the first one, in the order of StudyField, that cannot be read.
std::variant<StudyFields, FieldError> readStudyFields(const StudyFieldsText& text);

}  // namespace veltrix::analysis
