#include "replay_options.h"

#include <charconv>
#include <limits>

#include "engine.h"
#include "quoting.h"

namespace veltrix::replay {

namespace {

constexpr std::string_view HELP = R"(Usage: veltrix-replay [OPTIONS] [FILE ...]
Runs a permanence (recorded spins) or random spins through the spin cycle of VELTRIX and
prints the carnet as CSV on standard output, one line per spin.

Input: the FILEs in order, or standard input when there is no FILE or a FILE is '-'.
Tokens are separated by white space, commas or semicolons; '#' starts a comment.
Lines end in LF, CRLF or CR; a UTF-8 byte-order mark at the start is skipped.
  0..36          a spin (leading zeros allowed, 000 is 0; 00 is refused)
  reset          the menu command RESET
  imbattibile    the menu command IMBATTIBILE (track bar to 5)
  martingala     the menu command MARTINGALA (track bar to 1)
  rid=N          the track bar "Rid. Progressione" to N, 1..13
  table-max=N    the table maximum to N, 1..1073741824
Words are case-insensitive.

Options:
  --progression=imbattibile|martingala  progression before the first event (martingala)
  --rid=N               track bar before the first event, 1..13 (that of the progression)
  --chances=LIST        chance switches, comma list of rn, pm, eo; empty for none (rn)
  --stop-loss=L         stop-loss limit, 0..100; 0 is off (0)
  --stop-win=W          stop-win limit, 0..100; 0 is off (0)
  --table-max=N         largest stake advised, 1..1073741824 (1073741824)
  --random=N            draw N spins 0..36 after the FILEs (instead of standard input
                        when there is no FILE)
  --seed=S              seed of --random, 0..18446744073709551615; without it the
                        seed comes from the clock and is printed on standard error
  --reset-when-full     apply RESET when the 9998-spin carnet is full, and go on
  --summary             print a summary per chance pair on standard error at the end
  --plot=FILE.svg       write a chart of the balances and banked gains (not over an
                        input or standard output)
  --help                print this help and exit
  --version             print the version and exit

Stop alerts go to standard error as "spin K: MESSAGE".
Exit status: 0 done (also when the reader of the output closed it early),
1 bad input, unreadable file, full carnet, or an output, summary, alert or plot
that could not be written, 2 bad options.
)";

constexpr std::string_view USAGE_HINT =
    "Usage: veltrix-replay [OPTIONS] [FILE ...]\n"
    "Try 'veltrix-replay --help' for more information.\n";

// Names and values from the command line, escaped: they may hold any byte.
std::string quoted(std::string_view text) {
    return "'" + escapeBytes(text) + "'";
}

std::uint64_t parseWhole(std::string_view option, std::string_view value, std::uint64_t low,
                         std::uint64_t high) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error == std::errc::invalid_argument ||
        end != value.data() + value.size()) {
        throw UsageError(std::string(option) + ": " + quoted(value) + " is not a whole number");
    }
    if (error == std::errc::result_out_of_range || number < low || number > high) {
        throw UsageError(std::string(option) + ": " + quoted(value) + " is outside " +
                         std::to_string(low) + ".." + std::to_string(high));
    }
    return number;
}

std::int32_t parseLimit(std::string_view option, std::string_view value) {
    return static_cast<std::int32_t>(parseWhole(option, value, 0, TableSettings::LIMIT_MAX));
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lowerWord[i]) return false;
    }
    return true;
}

Progression parseProgression(std::string_view value) {
    if (equalsIgnoringCase(value, "imbattibile")) return Progression::IMBATTIBILE;
    if (equalsIgnoringCase(value, "martingala")) return Progression::MARTINGALA;
    throw UsageError("--progression: " + quoted(value) + " is neither imbattibile nor martingala");
}

std::array<bool, CHANCE_PAIRS> parseChances(std::string_view list) {
    static constexpr std::array<std::string_view, CHANCE_PAIRS> NAMES{"rn", "pm", "eo"};
    std::array<bool, CHANCE_PAIRS> chances{};
    if (list.empty()) return chances;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        std::size_t pair = 0;
        while (pair < CHANCE_PAIRS && !equalsIgnoringCase(name, NAMES[pair])) ++pair;
        if (pair == CHANCE_PAIRS) {
            throw UsageError("--chances: " + quoted(name) + " is not one of rn, pm, eo");
        }
        chances[pair] = true;
        if (comma == std::string_view::npos) return chances;
        list.remove_prefix(comma + 1);
    }
}

enum class Option {
    PROGRESSION,
    RID,
    CHANCES,
    STOP_LOSS,
    STOP_WIN,
    TABLE_MAX,
    RANDOM,
    SEED,
    PLOT,  // take a value
    RESET_WHEN_FULL,
    SUMMARY,
    HELP,
    VERSION,  // flags
};

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<OptionName, 13> OPTIONS{{
    {"--progression", Option::PROGRESSION, true},
    {"--rid", Option::RID, true},
    {"--chances", Option::CHANCES, true},
    {"--stop-loss", Option::STOP_LOSS, true},
    {"--stop-win", Option::STOP_WIN, true},
    {"--table-max", Option::TABLE_MAX, true},
    {"--random", Option::RANDOM, true},
    {"--seed", Option::SEED, true},
    {"--plot", Option::PLOT, true},
    {"--reset-when-full", Option::RESET_WHEN_FULL, false},
    {"--summary", Option::SUMMARY, false},
    {"--help", Option::HELP, false},
    {"--version", Option::VERSION, false},
}};

void apply(ReplayOptions& options, Option option, std::string_view name, std::string_view value) {
    constexpr auto ANY = std::numeric_limits<std::uint64_t>::max();
    switch (option) {
        case Option::PROGRESSION:
            options.progression = parseProgression(value);
            break;
        case Option::RID:
            options.rid = static_cast<std::int32_t>(
                parseWhole(name, value, Engine::RID_MIN, Engine::RID_MAX));
            break;
        case Option::CHANCES:
            options.chances = parseChances(value);
            break;
        case Option::STOP_LOSS:
            options.stopLoss = parseLimit(name, value);
            break;
        case Option::STOP_WIN:
            options.stopWin = parseLimit(name, value);
            break;
        case Option::TABLE_MAX:
            options.tableMax =
                static_cast<Amount>(parseWhole(name, value, TABLE_MAX_MIN, TABLE_MAX_LIMIT));
            break;
        case Option::RANDOM:
            options.randomSpins = parseWhole(name, value, 0, ANY);
            break;
        case Option::SEED:
            options.seed = parseWhole(name, value, 0, ANY);
            break;
        case Option::PLOT:
            if (value.empty()) throw UsageError("--plot needs a file name");
            options.plotPath = std::string(value);
            break;
        case Option::RESET_WHEN_FULL:
            options.resetWhenFull = true;
            break;
        case Option::SUMMARY:
            options.summary = true;
            break;
        case Option::HELP:
            options.action = ReplayOptions::Action::HELP;
            break;
        case Option::VERSION:
            options.action = ReplayOptions::Action::VERSION;
            break;
    }
}

}  // namespace

ReplayOptions parseReplayOptions(const std::vector<std::string_view>& arguments) {
    ReplayOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (onlyFiles || argument == "-" || !argument.starts_with('-')) {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionName* known = nullptr;
        for (const OptionName& candidate : OPTIONS) {
            if (candidate.name == name) known = &candidate;
        }
        if (known == nullptr) throw UsageError("unknown option " + quoted(name));

        std::string_view value;
        if (!known->takesValue) {
            if (equals != std::string_view::npos)
                throw UsageError(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError(std::string(name) + " needs a value");
        }
        apply(options, known->option, name, value);
        if (options.action != ReplayOptions::Action::RUN) return options;
    }
    if (options.seed && !options.randomSpins) throw UsageError("--seed needs --random");
    return options;
}

std::vector<std::string> replayInputs(const ReplayOptions& options) {
    if (options.files.empty() && !options.randomSpins) return {"-"};
    return options.files;
}

std::string_view replayHelp() {
    return HELP;
}
std::string_view replayUsageHint() {
    return USAGE_HINT;
}

}  // namespace veltrix::replay
