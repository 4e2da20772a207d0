#include "plot_file.h"

#include <cstring>

#include "byte_source.h"
#include "output_sink.h"
#include "quoting.h"
#include "replay_error.h"

namespace veltrix::replay {

namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw ReplayError(escapeBytes(path) + ": cannot write the plot: " + std::strerror(error));
}

}  // namespace

std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs) {
    const std::optional<FileIdentity> plot = fileIdentity(plotPath);
    if (!plot) return std::nullopt;  // a new file clashes with none
    const auto isPlot = [&](const std::optional<FileIdentity>& other) {
        return other && sameFile(*plot, *other);
    };
    const std::string shown = "--plot: '" + escapeBytes(plotPath) + "'";
    if (isPlot(streamIdentity(STANDARD_OUTPUT))) {
        return shown + " is standard output; the chart would replace the carnet";
    }
    for (const std::string& input : inputs) {
        const bool isStdin = input == FileByteSource::STDIN_PATH;
        if (isPlot(isStdin ? streamIdentity(STANDARD_INPUT) : fileIdentity(input))) {
            return shown + (isStdin ? " is standard input" : " is also an input file") +
                   "; the chart would replace it";
        }
    }
    return std::nullopt;
}

void writePlotFile(const std::string& path, std::string_view content) {
    const std::string target = linkTarget(path);
    const std::optional<ExistingFile> existing = existingFile(target);
    // A device or a pipe (/dev/null, a fifo) is written in place: it cannot be replaced.
    const int error =
        existing && !existing->regular
            ? writeFileInPlace(target, content)
            : replaceFileWhole(target, content,
                               existing ? std::optional(existing->permissions) : std::nullopt);
    if (error != 0) cannotWrite(path, error);
}

}  // namespace veltrix::replay
