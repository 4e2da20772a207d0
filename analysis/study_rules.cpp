/*
 * Turns typed text into whole numbers held to a range, and words the reason for whatever it
 * refuses. Text goes from readStudyFields through parseStudyField, which looks up the range, to
 * parseWholeNumber, which reads it; checkRules holds numbers already in a SessionRules to the same
 * ranges. Bad input comes back as a value of the result, not as an exception, and the functions
 * share no state.
 */
#include "study_rules.h"

#include <charconv>
#include <utility>

namespace veltrix::analysis {

namespace {

// A field pasted or typed with a blank before or after it means the number alone.
std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Blanks alone give an empty view, so the line below has a first and a last character to count
    // between: " 12\t" has them at 1 and 2, hence two characters from 1.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string rangeText(std::uint64_t low, std::uint64_t high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

std::string outside(std::string_view shown, std::uint64_t low, std::uint64_t high) {
    return std::string(shown) + " is outside " + rangeText(low, high);
}

}  // namespace

std::variant<std::uint64_t, std::string> parseWholeNumber(std::string_view text, std::uint64_t low,
                                                          std::uint64_t high) {
    const std::string_view digits = withoutBlanks(text);
    if (digits.empty()) return "empty; give a whole number " + rangeText(low, high);
    // Digits alone: from_chars would also stop early on "12a" or read "0x10" as 0.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return "\"" + std::string(digits) + "\" is not a whole number " + rangeText(low, high);
    }
    std::uint64_t value = 0;
    // With one digit or more and nothing else, the failure left is a number past 64 bits; value
    // then still holds 0 and must not be shown.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
        return outside(digits, low, high);  // past 64 bits: shown as typed
    }
    if (value < low || value > high) return outside(std::to_string(value), low, high);
    return value;
}

std::variant<std::uint64_t, std::string> parseStudyField(StudyField field, std::string_view text) {
    const FieldRange& range = rangeOf(field);
    return parseWholeNumber(text, range.low, range.high);
}

std::optional<FieldError> checkRules(const SessionRules& rules) {
    const std::pair<StudyField, std::int64_t> values[] = {
        {StudyField::BANKROLL, rules.bankroll},
        {StudyField::GOAL, rules.goal},
        {StudyField::SPINS, rules.spins},
    };
    for (const auto& [field, value] : values) {
        const FieldRange& range = rangeOf(field);
        // The sign is tested before the casts, so a negative amount is not compared as the huge
        // unsigned number it would turn into.
        if (value < 0 || static_cast<std::uint64_t>(value) < range.low ||
            static_cast<std::uint64_t>(value) > range.high) {
            return FieldError{std::string(range.name),
                              outside(std::to_string(value), range.low, range.high)};
        }
    }
    return std::nullopt;
}

std::variant<StudyFields, FieldError> readStudyFields(const StudyFieldsText& text) {
    const std::pair<StudyField, const std::string*> typed[] = {
        {StudyField::BANKROLL, &text.bankroll}, {StudyField::GOAL, &text.goal},
        {StudyField::SPINS, &text.spins},       {StudyField::SESSIONS, &text.sessions},
        {StudyField::SEED, &text.seed},
    };
    std::array<std::optional<std::uint64_t>, STUDY_FIELDS> values;
    for (const auto& [field, words] : typed) {
        // A blank seed leaves its slot empty and is no error; a blank in another field goes on to
        // parseWholeNumber, which refuses it.
        if (field == StudyField::SEED && withoutBlanks(*words).empty()) continue;
        auto value = parseStudyField(field, *words);
        if (auto* problem = std::get_if<std::string>(&value)) {
            return FieldError{std::string(rangeOf(field).name), std::move(*problem)};
        }
        values[static_cast<std::size_t>(field)] = std::get<std::uint64_t>(value);
    }
    // Dereferencing needs a filled slot: the loop has returned on the first bad field, so the
    // seed's slot alone can be empty here, and it is copied below as an optional instead.
    const auto valueOf = [&](StudyField field) { return *values[static_cast<std::size_t>(field)]; };
    StudyFields fields;
    fields.rules.bankroll = static_cast<Amount>(valueOf(StudyField::BANKROLL));
    fields.rules.goal = static_cast<Amount>(valueOf(StudyField::GOAL));
    fields.rules.spins = static_cast<std::uint32_t>(valueOf(StudyField::SPINS));
    fields.sessions = valueOf(StudyField::SESSIONS);
    fields.seed = values[static_cast<std::size_t>(StudyField::SEED)];
    return fields;
}

}  // namespace veltrix::analysis
