#include "plot_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "byte_source.h"
#include "output_sink.h"
#include "output_target.h"
#include "quoting.h"
#include "replay_error.h"

namespace veltrix::replay {

namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw formats::ReplayError(formats::escapeBytes(path) +
                               ": cannot write the plot: " + std::strerror(error));
}

}  // namespace

std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs) {
    const std::optional<FileIdentity> plot = fileIdentity(plotPath);
    // A new file clashes with none, and a folder is refused when the plot is checked.
    if (!plot || plot->kind == FileKind::OTHER) return std::nullopt;
    // A device is written in place: /dev/null is no clash even when standard output goes
    // there too. Only a terminal that is one of the standard streams is.
    const auto isPlot = [&](const std::optional<FileIdentity>& other, bool terminal) {
        return other && sameFile(*plot, *other) && (plot->kind != FileKind::DEVICE || terminal);
    };
    const auto isStream = [&](int fd) { return isPlot(streamIdentity(fd), isTerminal(fd)); };
    // A regular file would be replaced; a pipe or a terminal would have the chart run into
    // what else goes there.
    const std::string would = plot->kind == FileKind::REGULAR ? "replace" : "run into";
    const std::string shown = "--plot: '" + formats::escapeBytes(plotPath) + "'";
    if (isStream(STANDARD_OUTPUT)) {
        return shown + " is standard output; the chart would " + would + " the carnet";
    }
    if (isStream(STANDARD_ERROR)) {
        return shown + " is standard error; the chart would " + would + " its messages";
    }
    for (const std::string& input : inputs) {
        const bool isStdin = input == formats::FileByteSource::STDIN_PATH;
        if (isStdin ? isStream(formats::STANDARD_INPUT) : isPlot(fileIdentity(input), false)) {
            return shown + (isStdin ? " is standard input" : " is also an input file") +
                   "; the chart would " + would + " it";
        }
    }
    return std::nullopt;
}

void checkPlotFile(const std::string& path) {
    const std::string target = linkTarget(path);
    const auto refuse = [&path](const std::string& reason) {
        throw formats::ReplayError(formats::escapeBytes(path) +
                                   ": cannot write the plot: " + reason);
    };
    // A FIFO without a reader would hold the tool at the end of the run, and the chart would run
    // into whatever else is written there.
    if (const std::optional<FileIdentity> file = fileIdentity(target);
        file && file->kind == FileKind::PIPE) {
        refuse("it is a FIFO or a socket; give a regular file or a device");
    }
    const int error = checkFileWritable(target);
    if (error == 0) return;
    // No new file in a folder that is there: a file system such as /proc or /sys, where the
    // plot's temporary file beside its target cannot be made.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (error == ENOENT && std::filesystem::is_directory(folder.empty() ? "." : folder, ignored)) {
        refuse(
            "its folder takes no new files, and the chart is written to a new file that then "
            "takes the place of the old one");
    }
    cannotWrite(path, error);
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
