#include "plot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The file a symbolic link leads to, so that replacing the plot keeps the link.
std::string resolved(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : path;
}

// Permissions for a new file: what open() would give under the current umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw ReplayError(escapeBytes(path) + ": cannot write the plot: " + std::strerror(error));
}

}  // namespace

std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs) {
    struct stat plot {};
    if (::stat(plotPath.c_str(), &plot) != 0) return std::nullopt;  // a new file clashes with none
    const std::string shown = "--plot: '" + escapeBytes(plotPath) + "'";
    struct stat other {};
    if (::fstat(STDOUT_FILENO, &other) == 0 && sameFile(plot, other)) {
        return shown + " is standard output; the chart would replace the carnet";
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

void writePlotFile(const std::string& path, std::string_view content) {
    const std::string target = resolved(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    // A device or a pipe (/dev/null, a fifo) is written in place: it cannot be replaced.
    if (exists && !S_ISREG(existing.st_mode)) {
        Descriptor file{::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
        if (file.fd < 0) cannotWrite(path, errno);
        int error = writeAllTo(file.fd, content);
        const int closeError = file.close();
        if (error == 0) error = closeError;
        if (error != 0) cannotWrite(path, error);
        return;
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "." + base + ".XXXXXX";
    Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0) cannotWrite(path, errno);

    const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
    int error = ::fchmod(file.fd, mode) == 0 ? 0 : errno;
    if (error == 0) error = writeAllTo(file.fd, content);
    const int closeError = file.close();
    if (error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        cannotWrite(path, error);
    }
}

}  // namespace veltrix::replay
