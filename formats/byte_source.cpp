#include "byte_source.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "quoting.h"
#include "replay_error.h"

namespace veltrix::formats {

namespace {

#ifdef _WIN32
// _read() counts in unsigned int.
constexpr std::size_t READ_MAX = std::size_t{1} << 30;

int openForReading(const std::string& path) {
    return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int standardInput() {
    // Bytes as they come: text mode would drop a CR before LF and stop at a Ctrl-Z.
    ::_setmode(STANDARD_INPUT, _O_BINARY);
    return STANDARD_INPUT;
}
int readSome(int fd, char* buffer, std::size_t capacity) {
    return ::_read(fd, buffer, static_cast<unsigned>(std::min(capacity, READ_MAX)));
}
void closeFile(int fd) {
    ::_close(fd);
}
#else
int openForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
int standardInput() {
    return STANDARD_INPUT;
}
ssize_t readSome(int fd, char* buffer, std::size_t capacity) {
    return ::read(fd, buffer, capacity);
}
void closeFile(int fd) {
    ::close(fd);
}
#endif

}  // namespace

FileByteSource::FileByteSource(const std::string& path) {
    if (path == STDIN_PATH) {
        fd_ = standardInput();
        name_ = STDIN_NAME;
        return;
    }
    name_ = escapeBytes(path);
    do {
        fd_ = openForReading(path);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw ReplayError(name_ + ": cannot open: " + std::strerror(errno));
    owned_ = true;
}

FileByteSource::~FileByteSource() {
    if (owned_) closeFile(fd_);
}

std::size_t FileByteSource::read(char* buffer, std::size_t capacity) {
    for (;;) {
        const auto got = readSome(fd_, buffer, capacity);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw std::system_error(errno, std::generic_category());
    }
}

}  // namespace veltrix::formats
