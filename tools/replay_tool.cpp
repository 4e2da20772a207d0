#include "replay_tool.h"

#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "output_sink.h"
#include "replay_error.h"
#include "replay_options.h"
#include "replay_session.h"
#include "veltrix_version.h"

namespace veltrix::replay {

namespace {

constexpr std::string_view TOOL = "veltrix-replay: ";
constexpr std::size_t MESSAGES_CAPACITY = 64 * 1024;

void writeNow(int fd, std::string_view text) {
    OutputSink sink(fd, text.size() + 1, false, OutputSink::OnError::DISCARD);
    sink.write(text);
}

}  // namespace

int runReplayTool(int argc, char** argv) {
    // A closed pipe must come back as EPIPE from write(), not end the process unannounced.
    std::signal(SIGPIPE, SIG_IGN);

    ReplayOptions options;
    try {
        options = parseReplayOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        writeNow(STDERR_FILENO,
                 std::string(TOOL) + error.what() + "\n" + std::string(replayUsageHint()));
        return EXIT_USAGE;
    }
    if (options.action == ReplayOptions::Action::HELP) {
        writeNow(STDOUT_FILENO, replayHelp());
        return EXIT_DONE;
    }
    if (options.action == ReplayOptions::Action::VERSION) {
        writeNow(STDOUT_FILENO, "veltrix-replay " VELTRIX_VERSION "\n");
        return EXIT_DONE;
    }

    OutputSink carnet(STDOUT_FILENO, OutputSink::DEFAULT_CAPACITY, ::isatty(STDOUT_FILENO) == 1,
                      OutputSink::OnError::THROW);
    OutputSink messages(STDERR_FILENO, MESSAGES_CAPACITY, ::isatty(STDERR_FILENO) == 1,
                        OutputSink::OnError::DISCARD);
    const auto fail = [&](std::string_view problem) {
        carnet.flushQuietly();  // the rows printed so far stay printed
        messages.write(TOOL);
        messages.write(problem);
        messages.write("\n");
        messages.flush();
        return EXIT_RUN_ERROR;
    };
    try {
        ReplaySession session(options, carnet, messages);
        session.run();
        carnet.flush();
        messages.flush();
        return EXIT_DONE;
    } catch (const OutputClosed&) {
        messages.flush();
        return EXIT_DONE;
    } catch (const ReplayError& error) {
        return fail(error.what());
    } catch (const std::system_error& error) {
        return fail(std::string(error.what()));
    }
}

}  // namespace veltrix::replay
