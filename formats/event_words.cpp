#include "event_words.h"

#include "engine.h"
#include "quoting.h"
#include "rout.h"
#include "table_settings.h"

namespace veltrix::formats {

namespace {

using Kind = TableEvent::Kind;

// What follows a word: nothing (a menu command), "=N" in min..max, "=LIST" of chance pairs,
// or "=on|off".
enum class Takes { NOTHING, WHOLE, CHANCES, ON_OFF };

struct EventForm {
    Kind kind;
    std::string_view name;
    Takes takes;
    std::string_view shape;  // how the list of expected events shows it
    std::int32_t min = 0, max = 0;
    std::string_view range = {};  // what a value out of min..max is told
};

constexpr std::string_view LIMITS = "a stop limit takes a whole number from 0 to 100";

// In the order the list of expected events names them.
constexpr std::array<EventForm, 9> EVENT_FORMS{{
    {Kind::RESET, "reset", Takes::NOTHING, "reset"},
    {Kind::IMBATTIBILE, "imbattibile", Takes::NOTHING, "imbattibile"},
    {Kind::MARTINGALA, "martingala", Takes::NOTHING, "martingala"},
    {Kind::RID, "rid", Takes::WHOLE, "rid=N", Engine::RID_MIN, Engine::RID_MAX,
     "Rid. Progressione takes a whole number from 1 to 13"},
    {Kind::TABLE_MAX, "table-max", Takes::WHOLE, "table-max=N", TABLE_MAX_MIN, TABLE_MAX_LIMIT,
     "the table maximum takes a whole number from 1 to 1073741824"},
    {Kind::CHANCES, "chances", Takes::CHANCES, "chances=LIST"},
    {Kind::STOP_LOSS, "stop-loss", Takes::WHOLE, "stop-loss=N", 0, TableSettings::LIMIT_MAX,
     LIMITS},
    {Kind::STOP_WIN, "stop-win", Takes::WHOLE, "stop-win=N", 0, TableSettings::LIMIT_MAX, LIMITS},
    {Kind::ALERT_ONCE, "alert-once", Takes::ON_OFF, "alert-once=on|off"},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of a run of digits (leading zeros allowed), or -1 when it is above `max`; it stops
// as soon as it passes `max` (at most 2^31), so no length of digits can overflow.
std::int64_t decimalUpTo(std::string_view digits, std::int64_t max) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > max) return -1;
    }
    return value;
}

// The value of `token`, whose text after "name=" is `text`, as `form` reads it.
std::int32_t valueOf(const EventForm& form, std::string_view token, std::string_view text) {
    switch (form.takes) {
        case Takes::NOTHING:
            break;
        case Takes::WHOLE: {
            const std::int64_t value = allDigits(text) ? decimalUpTo(text, form.max) : -1;
            if (value < form.min)
                throw TokenError(quoteToken(token) + ": " + std::string(form.range));
            return static_cast<std::int32_t>(value);
        }
        case Takes::CHANCES: {
            // Commas separate tokens, so the pairs are joined with '+'.
            if (equalsIgnoringCase(text, "none")) return 0;
            std::string_view unknown;
            if (const auto chances = chancesNamed(text, '+', unknown)) return chanceMask(*chances);
            throw TokenError(quoteToken(token) +
                             ": chances takes rn, pm and eo joined by '+', or none");
        }
        case Takes::ON_OFF:
            if (equalsIgnoringCase(text, "on")) return 1;
            if (equalsIgnoringCase(text, "off")) return 0;
            throw TokenError(quoteToken(token) + ": alert-once is on or off");
    }
    return 0;
}

// The event of a token that is no number: a word alone, or a word, '=' and a value.
std::optional<TableEvent> wordEvent(std::string_view token) {
    for (const EventForm& form : EVENT_FORMS) {
        if (form.takes == Takes::NOTHING) {
            if (equalsIgnoringCase(token, form.name)) return TableEvent{form.kind, 0};
            continue;
        }
        const std::size_t equals = form.name.size();
        if (token.size() <= equals || token[equals] != '=' ||
            !equalsIgnoringCase(token.substr(0, equals), form.name)) {
            continue;
        }
        return TableEvent{form.kind, valueOf(form, token, token.substr(equals + 1))};
    }
    return std::nullopt;
}

const EventForm& formOf(Kind kind) {
    for (const EventForm& form : EVENT_FORMS) {
        if (form.kind == kind) return form;
    }
    return EVENT_FORMS.front();  // only SPIN has no form, and it is written apart
}

}  // namespace

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

std::optional<std::array<bool, CHANCE_PAIRS>> chancesNamed(std::string_view list, char separator,
                                                           std::string_view& unknown) {
    std::array<bool, CHANCE_PAIRS> chances{};
    for (;;) {
        const std::size_t end = list.find(separator);
        const std::string_view name = list.substr(0, end);
        std::size_t pair = 0;
        while (pair < CHANCE_PAIRS && !equalsIgnoringCase(name, CHANCE_FAMILY[pair].shortName))
            ++pair;
        if (pair == CHANCE_PAIRS) {
            unknown = name;
            return std::nullopt;
        }
        chances[pair] = true;
        if (end == std::string_view::npos) return chances;
        list.remove_prefix(end + 1);
    }
}

bool isNumberLike(std::string_view token) {
    if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
    return allDigits(token);
}

std::string notOnTheWheel(std::string_view token) {
    return quoteToken(token) + " is not a number of the wheel (0..36)";
}

std::string expectedEvents() {
    std::string text = "expected a number 0..36";
    for (std::size_t i = 0; i < EVENT_FORMS.size(); ++i) {
        text += i + 1 < EVENT_FORMS.size() ? ", " : " or ";
        text += EVENT_FORMS[i].shape;
    }
    return text;
}

std::string unknownEvent(std::string_view token) {
    return "unknown event " + quoteToken(token) + " (" + expectedEvents() + ")";
}

TableEvent parseEventToken(std::string_view token) {
    if (allDigits(token)) {
        // "00" is how double-zero wheels write their second zero; longer runs of zeros are
        // just 0 with leading zeros, like "07".
        if (token == "00") {
            throw TokenError("an American wheel's 00: VELTRIX plays the single-zero wheel");
        }
        const std::int64_t number = decimalUpTo(token, WHEEL_MAX);
        if (number < 0) throw TokenError(notOnTheWheel(token));
        return {Kind::SPIN, static_cast<std::int32_t>(number)};
    }
    if (isNumberLike(token)) throw TokenError(notOnTheWheel(token));
    if (const std::optional<TableEvent> event = wordEvent(token)) return *event;
    throw TokenError(unknownEvent(token));
}

std::string eventWord(const TableEvent& event) {
    const std::string value = std::to_string(event.value);
    if (event.kind == Kind::SPIN) return value;
    const EventForm& form = formOf(event.kind);
    std::string word(form.name);
    switch (form.takes) {
        case Takes::NOTHING:
            return word;
        case Takes::WHOLE:
            return word + '=' + value;
        case Takes::CHANCES: {
            std::string list;
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
                if ((event.value >> pair & 1) == 0) continue;
                if (!list.empty()) list += '+';
                list += CHANCE_FAMILY[pair].shortName;
            }
            return word + '=' + (list.empty() ? std::string("none") : list);
        }
        case Takes::ON_OFF:
            return word + (event.value != 0 ? "=on" : "=off");
    }
    return word;
}

}  // namespace veltrix::formats
