#include "replay_tool.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "output_sink.h"
#include "plot_file.h"
#include "replay_archive.h"
#include "replay_options.h"
#include "replay_session.h"
#include "replay_stats.h"
#include "replay_study.h"
#include "replay_sweep.h"
#include "veltrix_version.h"

namespace veltrix::replay {

namespace {

constexpr std::string_view TOOL = "veltrix-replay: ";
constexpr std::string_view STDOUT_NAME = "standard output";
constexpr std::size_t MESSAGES_CAPACITY = 64 * 1024;

constexpr std::string_view OUT_OF_MEMORY = "out of memory";

void writeMessage(std::string_view text) {
    OutputSink sink(STANDARD_ERROR, "standard error", text.size() + 1, false,
                    OutputSink::OnError::DISCARD);
    sink.write(text);
}

ReplayOptions parseCommandLine(int argc, char** argv) {
    ReplayOptions options =
        parseReplayOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    // Checked before the run: the chart is written after it, over what the run read or printed.
    if (options.action == ReplayOptions::Action::RUN && options.plotPath) {
        if (auto clash = plotPathClash(*options.plotPath, replayInputs(options))) {
            throw UsageError(*clash);
        }
    }
    return options;
}

// --help and --version: a text on standard output that must arrive whole, unless its reader
// stopped reading on purpose.
int printText(std::string_view text) {
    OutputSink out(STANDARD_OUTPUT, std::string(STDOUT_NAME), text.size() + 1, false,
                   OutputSink::OnError::THROW);
    try {
        out.write(text);
        out.flush();
    } catch (const std::system_error& error) {
        writeMessage(std::string(TOOL) + error.what() + "\n");
        return EXIT_RUN_ERROR;
    }
    return EXIT_DONE;
}

// The run itself; what it throws past its own errors is caught by runReplayTool.
int runCommand(int argc, char** argv) {
    ReplayOptions options;
    try {
        options = parseCommandLine(argc, argv);
    } catch (const UsageError& error) {
        writeMessage(std::string(TOOL) + error.what() + "\n" + std::string(replayUsageHint()));
        return EXIT_USAGE;
    }
    if (options.action == ReplayOptions::Action::HELP) return printText(replayHelp());
    if (options.action == ReplayOptions::Action::VERSION) {
        return printText("veltrix-replay " VELTRIX_VERSION "\n");
    }

    OutputSink carnet(STANDARD_OUTPUT, std::string(STDOUT_NAME), OutputSink::DEFAULT_CAPACITY,
                      isTerminal(STANDARD_OUTPUT), OutputSink::OnError::THROW);
    OutputSink messages(STANDARD_ERROR, "standard error", MESSAGES_CAPACITY,
                        isTerminal(STANDARD_ERROR), OutputSink::OnError::DISCARD);
    const auto fail = [&](std::string_view problem) {
        carnet.flushQuietly();  // the rows printed so far stay printed
        messages.write(TOOL);
        messages.write(problem);
        messages.write("\n");
        messages.flush();
        return EXIT_RUN_ERROR;
    };
    try {
        // Before the run, not after all of it: the chart is the last thing written.
        if (options.plotPath) checkPlotFile(*options.plotPath);
        if (options.history) {
            runHistoryCommand(options, carnet);
        } else if (options.archiveImport) {
            if (!runImportCommand(options, carnet, messages)) {
                carnet.flush();
                messages.flush();
                return EXIT_RUN_ERROR;
            }
        } else if (options.stats) {
            runStatsCommand(options, carnet, messages);
        } else if (options.sessions) {
            runStudyCommand(options, carnet, messages);
        } else if (options.sweep) {
            runSweepCommand(options, carnet, messages);
        } else {
            ReplaySession session(options, carnet, messages);
            session.run();
        }
        carnet.flush();
        messages.flush();
        // Alerts or the summary that could not be written: there is nowhere to say so, but
        // the status still tells.
        return messages.failed() ? EXIT_RUN_ERROR : EXIT_DONE;
    } catch (const UsageError& error) {
        // Options found wrong only once the input was read: too few spins for a study.
        fail(error.what());
        messages.write(replayUsageHint());
        messages.flush();
        return EXIT_USAGE;
    } catch (const std::bad_alloc&) {
        return fail(OUT_OF_MEMORY);
    } catch (const std::exception& error) {
        // Bad input, an unreadable file, a failed write, an amount past the 64-bit range.
        return fail(error.what());
    }
}

}  // namespace

int runReplayTool(int argc, char** argv) {
    // A closed pipe must come back as EPIPE from write(), not end the process unannounced.
    prepareOutputStreams();
    try {
        return runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        // Not even the output's buffers could be had: the message takes no memory of its own.
        writeUnbuffered(STANDARD_ERROR, TOOL);
        writeUnbuffered(STANDARD_ERROR, OUT_OF_MEMORY);
        writeUnbuffered(STANDARD_ERROR, "\n");
    } catch (const std::exception& error) {
        writeUnbuffered(STANDARD_ERROR, TOOL);
        writeUnbuffered(STANDARD_ERROR, error.what());
        writeUnbuffered(STANDARD_ERROR, "\n");
    }
    return EXIT_RUN_ERROR;
}

}  // namespace veltrix::replay
