/*
 * Reads raw bytes from a file or standard input through one descriptor, which the destructor
 * closes only if the constructor opened it.
 */
#include "byte_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "quoting.h"
#include "replay_error.h"

namespace veltrix::replay {

FileByteSource::FileByteSource(const std::string& path) {
    if (path == STDIN_PATH) {
        fd_ = STDIN_FILENO;
        name_ = STDIN_NAME;
        return;
    }
    // Escaped for messages only; open() below takes the path's own bytes.
    name_ = escapeBytes(path);
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw ReplayError(name_ + ": cannot open: " + std::strerror(errno));
    owned_ = true;
}

FileByteSource::~FileByteSource() {
    if (owned_) ::close(fd_);
}

std::size_t FileByteSource::read(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, capacity);
        // A short count is passed on as it is, so callers loop until 0, the end of input.
        if (got >= 0) return static_cast<std::size_t>(got);
        // A signal before any byte arrived only restarts the read.
        if (errno != EINTR) throw std::system_error(errno, std::generic_category());
    }
}

}  // namespace veltrix::replay
