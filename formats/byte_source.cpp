#include "byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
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

int openForReading(const std::string& path, FileKinds /*kinds*/) {
    return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
// Windows has no FIFO a path can name: a look after opening is enough.
const char* notRegular(const std::string& /*path*/) {
    return nullptr;
}
const char* openedNotRegular(int fd) {
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0) return nullptr;
    if ((info.st_mode & _S_IFDIR) != 0) return "it is a folder";
    if ((info.st_mode & _S_IFREG) == 0) return "it is not a regular file";
    return nullptr;
}
bool isTerminal(int fd) {
    return ::_isatty(fd) != 0;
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
int openForReading(const std::string& path, FileKinds kinds) {
    const int waitless = kinds == FileKinds::REGULAR_ONLY ? O_NONBLOCK | O_NOCTTY : 0;
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | waitless);
}
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISDIR(mode)) return "it is a folder";
    return "it is not a regular file";
}
// Why the file at `path` is not a regular one, or nullptr; a missing file is for open() to say.
const char* notRegular(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return nullptr;
    return kindOf(info.st_mode);
}
const char* openedNotRegular(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "it is not a regular file";
    return kindOf(info.st_mode);
}
bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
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

FileByteSource::FileByteSource(const std::string& path, FileKinds kinds) {
    // A window's file named "-" is a file like any other.
    if (path == STDIN_PATH && kinds == FileKinds::ANY) {
        fd_ = standardInput();
        name_ = STDIN_NAME;
        interactive_ = isTerminal(fd_);
        return;
    }
    name_ = escapeBytes(path);
    const auto refuse = [this](const char* kind) {
        throw OpenError(name_, std::string("not opened: ") + kind + ", not a file of spins.");
    };
    const bool regularOnly = kinds == FileKinds::REGULAR_ONLY;
    if (const char* kind = regularOnly ? notRegular(path) : nullptr) refuse(kind);
    do {
        fd_ = openForReading(path, kinds);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw OpenError(name_, std::string("cannot open: ") + std::strerror(errno));
    if (const char* kind = regularOnly ? openedNotRegular(fd_) : nullptr) {
        closeFile(fd_);  // the destructor does not run for a constructor that throws
        refuse(kind);
    }
    owned_ = true;
    interactive_ = isTerminal(fd_);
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
