#include "plot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "byte_source.h"
#include "output_sink.h"
#include "quoting.h"
#include "replay_error.h"

namespace veltrix::replay {

namespace {

constexpr std::size_t PLOT_BUFFER = 64 * 1024;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A closed descriptor however the function is left.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now, so that a failure of the last write (NFS, quotas) is seen. 0 or errno.
    int close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }
};

// Writes all of `content` to `fd`; 0 or errno.
int writeAllTo(int fd, std::string_view content) {
    OutputSink sink(fd, {}, PLOT_BUFFER, false, OutputSink::OnError::THROW);
    try {
        sink.write(content);
        sink.flush();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    return sink.closed() ? EPIPE : 0;
}

// The kernel's own limit on a chain of symbolic links.
constexpr int MAX_LINKS = 40;

// The file a chain of symbolic links leads to, whether it exists or not, so that writing the
// plot keeps the links. A chain that does not end is left as it is, for the write to report.
std::string resolved(const std::string& path) {
    std::string current = path;
    std::string target(PATH_MAX, '\0');
    for (int link = 0; link < MAX_LINKS; ++link) {
        const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
        if (size < 0) return current;  // not a link (or not there): the end of the chain
        if (static_cast<std::size_t>(size) == target.size()) return path;
        const std::string_view next(target.data(), static_cast<std::size_t>(size));
        if (next.starts_with('/')) {
            current = std::string(next);
        } else {
            // Relative to the folder the link is in.
            current = current.substr(0, current.rfind('/') + 1) + std::string(next);
        }
    }
    return path;
}

// A temporary file beside the plot, open while the chart is written into it.
struct Temporary {
    std::string path;
    Descriptor file;
};

// Permissions for a new file: what open() would give under the current umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw ReplayError(escapeBytes(path) + ": cannot write the plot: " + std::strerror(error));
}

// Makes the temporary file beside `target`; `shown` is the plot path as given, for the message.
void makeTemporary(Temporary& temporary, const std::string& target, const std::string& shown) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    temporary.path = folder + "." + base + ".XXXXXX";
    temporary.file.fd = ::mkostemp(temporary.path.data(), O_CLOEXEC);
    if (temporary.file.fd < 0) cannotWrite(shown, errno);
}

}  // namespace

std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs) {
    struct stat plot {};
    // A new file clashes with none, and a device is not replaced but written in place.
    if (::stat(plotPath.c_str(), &plot) != 0 || !S_ISREG(plot.st_mode)) return std::nullopt;
    const std::string shown = "--plot: '" + escapeBytes(plotPath) + "'";
    struct stat other {};
    if (::fstat(STDOUT_FILENO, &other) == 0 && sameFile(plot, other)) {
        return shown + " is standard output; the chart would replace the carnet";
    }
    if (::fstat(STDERR_FILENO, &other) == 0 && sameFile(plot, other)) {
        return shown + " is standard error; the chart would replace its messages";
    }
    for (const std::string& input : inputs) {
        const bool isStdin = input == FileByteSource::STDIN_PATH;
        const int found = isStdin ? ::fstat(STDIN_FILENO, &other) : ::stat(input.c_str(), &other);
        if (found == 0 && sameFile(plot, other)) {
            return shown + (isStdin ? " is standard input" : " is also an input file") +
                   "; the chart would replace it";
        }
    }
    return std::nullopt;
}

void checkPlotFile(const std::string& path) {
    const std::string target = resolved(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        // Missing is fine: the chart creates it. A folder on the way that is missing or no
        // folder is found below, where the temporary file cannot be made.
        if (errno != ENOENT && errno != ENOTDIR) cannotWrite(path, errno);
    } else if (S_ISDIR(existing.st_mode)) {
        cannotWrite(path, EISDIR);
    } else if (S_ISFIFO(existing.st_mode)) {
        // Opening a pipe would wait for its reader; its permission is all there is to check.
        if (::access(target.c_str(), W_OK) != 0) cannotWrite(path, errno);
        return;
    } else if (!S_ISREG(existing.st_mode)) {
        const Descriptor device{
            ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        if (device.fd < 0) cannotWrite(path, errno);
        return;
    }
    // A regular file, new or not, is written through a temporary file beside it.
    Temporary temporary;
    makeTemporary(temporary, target, path);
    ::unlink(temporary.path.c_str());
}

void writePlotFile(const std::string& path, std::string_view content) {
    const std::string target = resolved(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    // A device or a pipe (/dev/null, a fifo) is written in place: it cannot be replaced.
    if (exists && !S_ISREG(existing.st_mode)) {
        Descriptor file{::open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC)};
        if (file.fd < 0) cannotWrite(path, errno);
        int error = writeAllTo(file.fd, content);
        const int closeError = file.close();
        if (error == 0) error = closeError;
        if (error != 0) cannotWrite(path, error);
        return;
    }

    Temporary temporary;
    makeTemporary(temporary, target, path);
    const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
    int error = ::fchmod(temporary.file.fd, mode) == 0 ? 0 : errno;
    if (error == 0) error = writeAllTo(temporary.file.fd, content);
    const int closeError = temporary.file.close();
    if (error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.path.c_str());
        cannotWrite(path, error);
    }
}

}  // namespace veltrix::replay
