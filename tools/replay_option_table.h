#pragma once
// The one home of veltrix-replay's options: each option's name, what it takes and its lines in
// the help, in the order the help lists them. The parser looks every name up here and the help
// is written from here, so an option cannot be added in one place and forgotten in another; a
// test holds the manual page to the help.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veltrix::replay {

enum class Option {
    PROGRESSION,
    RID,
    CHANCES,
    STOP_LOSS,
    STOP_WIN,
    TABLE_MAX,
    RANDOM,
    SEED,
    PLOT,
    JOBS,
    SWEEP,
    SESSIONS,
    BANKROLL,
    GOAL,
    SPINS,
    STRIDE,
    PLAN,
    STATS,
    SECTOR,
    REPLICATES,
    BIAS,
    COLUMN,
    RESET_WHEN_FULL,
    SUMMARY,
    MARKDOWN,
    HISTORY,
    ARCHIVE_IMPORT,
    WHEEL,
    PLAYED,
    ARCHIVE,
    HELP,
    VERSION,
};
inline constexpr std::size_t OPTION_COUNT = static_cast<std::size_t>(Option::VERSION) + 1;

enum class Takes {
    NOTHING,
    VALUE,     // --opt=value or --opt value
    OPTIONAL,  // --opt or --opt=value: a next argument is a FILE, never its value
    COUNT,     // --opt, --opt=value, or --opt value when the next argument is all digits
};

struct OptionEntry {
    std::string_view name;  // "--seed"
    Option option;
    Takes takes;
    std::string_view argument;  // as the help writes it after the name: "=S", "[=TABLE]", ""
    std::string_view help;      // its lines in the help, '\n' between them
};

// Every option, in the help's order.
const std::array<OptionEntry, OPTION_COUNT>& optionTable();
// The option of this name ("--seed"), or nullptr.
const OptionEntry* findOption(std::string_view name);
// The help's "Options:" block, written from the table: each name and argument in a column of
// 24, its lines beside it, or under it when the name is longer.
std::string optionsHelp();

}  // namespace veltrix::replay
