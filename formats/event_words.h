#pragma once
// The words of a permanence and of a saved session, one per event: the number of a spin, a
// menu command, or a setting as `word=value`. One table holds every word with the values it
// takes, and both the reader and the writer go by it, so what is written is what is read.
//   0..36 (leading zeros allowed, "00" refused)   a spin, as a click on that number key
//   reset | imbattibile | martingala              the menu commands
//   rid=N, N in 1..13                             the "Rid. Progressione" track bar
//   table-max=N, N in 1..2^30                     the table maximum
//   chances=rn+pm+eo (any of them, or none)       the chance switches of the options tab
//   stop-loss=L, stop-win=W, 0..100               the stop limits
//   alert-once=on|off                             the "alert once" switch
// and one mark, which is no event:
//   rnd                                           the spin after it was drawn by RND
// Words are case-insensitive.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chance_family.h"
#include "table_event.h"

namespace veltrix::formats {

// What stands between two words of a permanence, a saved session or the window's journal:
// white space (space, tab, LF, CR, vertical tab, form feed), a comma or a semicolon. Nothing
// else, so a token with any other byte in it is refused whole rather than split.
constexpr bool isWordSeparator(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case ',':
        case ';':
            return true;
        default:
            return false;
    }
}

// Marks the spin after it as one the RND draw gave: a saved session says so, so that the
// player's own spins can be told from the drawn ones wherever the session is read again.
inline constexpr std::string_view DRAWN_MARK = "rnd";

// A token that is no event; what() says why, without the place.
class TokenError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The event one token stands for. Throws TokenError when it stands for none.
TableEvent parseEventToken(std::string_view token);

// The word of the event: "17", "reset", "rid=3", "chances=rn+eo", "chances=none",
// "stop-loss=5", "table-max=100", "alert-once=on".
std::string eventWord(const TableEvent& event);

// What a token no event stands for is told: "expected a number 0..36, reset, ...".
std::string expectedEvents();

// True when `text` is `lowerWord` in any case of ASCII letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord);

// The chance switches of a list of the pairs' short names (rn, pm, eo, in any case) joined by
// `separator`. Nothing when a name is no pair's; `unknown` is then that name.
std::optional<std::array<bool, CHANCE_PAIRS>> chancesNamed(std::string_view list, char separator,
                                                           std::string_view& unknown);

// True for a token that reads as a signed whole number, which no event but a spin can be.
bool isNumberLike(std::string_view token);

// The message for a number off the wheel, and for a token that is no event.
std::string notOnTheWheel(std::string_view token);
std::string unknownEvent(std::string_view token);

}  // namespace veltrix::formats
