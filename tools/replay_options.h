#pragma once
// The command line of veltrix-replay: `veltrix-replay [OPTIONS] [FILE ...]`. Options take
// their value as `--opt=value` or `--opt value`; `--` ends the options; `-` is standard input.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chance_family.h"
#include "obibase.h"
#include "session_study.h"
#include "sweep.h"
#include "table_settings.h"

namespace veltrix::replay {

struct ReplayOptions {
    enum class Action { RUN, HELP, VERSION };
    Action action = Action::RUN;

    // The window's start state unless the options say otherwise.
    Progression progression = Progression::MARTINGALA;
    std::optional<std::int32_t> rid;  // applied after the progression's own track-bar position
    std::array<bool, CHANCE_PAIRS> chances = TableSettings{}.chances;
    std::int32_t stopLoss = 0;
    std::int32_t stopWin = 0;
    Amount tableMax = TABLE_MAX_LIMIT;

    bool random = false;                       // --random, with or without a count
    std::optional<std::uint64_t> randomSpins;  // drawn after the files
    std::optional<std::uint64_t> seed;
    bool resetWhenFull = false;
    bool summary = false;
    std::optional<std::string> plotPath;
    std::vector<std::string> files;  // "-" is standard input
    std::string column;              // --column: the spins' column of a table; empty to tell

    // --sweep: a table of results per progression and rid instead of the carnet; --rid and
    // --sweep=P narrow it.
    bool sweep = false;
    std::optional<Progression> sweepProgression;
    std::optional<std::uint32_t> jobs;  // threads; the hardware's when not given
    bool markdown = false;

    // --sessions: a study of whole sessions, each ended by ruin, goal or time, on random spins
    // (--random, no count) or on windows of the FILEs' spins.
    std::optional<std::uint64_t> sessions;
    std::optional<Amount> bankroll;
    std::optional<Amount> goal;
    std::optional<std::uint32_t> sessionSpins;  // --spins
    std::optional<std::uint64_t> stride;
    std::optional<std::vector<analysis::StakePlan>> plans;  // --plan; system,flat when not given

    // --stats: the statistics of the wheel instead of the carnet, on the FILEs' spins and the
    // --random draws: every table, or the one named.
    enum class StatsTable { ALL, GROUPS, TESTS, RUNS, POWER };
    std::optional<StatsTable> stats;
    std::optional<std::uint32_t> sector;      // --sector: pockets of the hottest sector
    std::optional<std::uint64_t> replicates;  // of the family-wise p
    std::vector<std::uint32_t> biases;        // --bias, each a row of the power table

    // The archive of sessions played and wheels' records: --history reads its statement,
    // --archive-import adds the FILEs to it, --stats --archive reads a wheel's spins from it.
    bool archive = false;                    // --archive, alone or with a path
    std::optional<std::string> archivePath;  // --archive=PATH; the default archive without it
    enum class History { SESSIONS, WEEKS, MONTHS };
    std::optional<History> history;
    bool archiveImport = false;
    bool played = false;               // --played: the FILEs are the player's sessions
    std::optional<std::string> wheel;  // --wheel; "unnamed wheel" without it
};

// A command line that cannot be run; what() names the option and what is wrong with it.
class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// `arguments` excludes the program name. Throws UsageError.
ReplayOptions parseReplayOptions(const std::vector<std::string_view>& arguments);

// The FILEs the run reads, in order: standard input ("-") when none is given and no
// --random either.
std::vector<std::string> replayInputs(const ReplayOptions& options);

// The settings a sweep runs, in the order of its rows: IMBATTIBILE before MARTINGALA, each
// with rid 1..13, narrowed by --sweep=P and --rid. Empty when not sweeping.
using analysis::SweepSetting;
std::vector<SweepSetting> sweepSettings(const ReplayOptions& options);

// The table settings of a run under `progression`: the options', with the track bar at `rid`
// or, without it, where the progression puts it.
TableSettings tableSettings(const ReplayOptions& options, Progression progression,
                            std::optional<std::int32_t> rid);
// What every setting of a sweep shares, from the options.
analysis::SweepPlan sweepPlan(const ReplayOptions& options);

// What --stats prints: the tests table (and so runs the replicates), the power table; and
// whether it reads spins at all: the power table alone needs none.
bool statsShowsTests(const ReplayOptions& options);
bool statsShowsPower(const ReplayOptions& options);
bool statsReadsSpins(const ReplayOptions& options);

// The rules of a study's sessions, from the options or the window's defaults.
analysis::SessionRules sessionRules(const ReplayOptions& options);

// The text of --help.
std::string_view replayHelp();
// The two lines printed under a usage error.
std::string_view replayUsageHint();

}  // namespace veltrix::replay
