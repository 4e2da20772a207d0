#include "output_sink.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace veltrix::replay {

namespace {

#ifdef _WIN32
// _write() counts in unsigned int; larger writes go in pieces.
constexpr std::size_t WRITE_MAX = std::size_t{1} << 30;

int writeSome(int fd, const char* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(std::min(size, WRITE_MAX)));
}
#else
ssize_t writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
#endif

}  // namespace

OutputSink::OutputSink(int fd, std::string name, std::size_t capacity, bool lineBuffered,
                       OnError onError)
    : fd_(fd),
      name_(std::move(name)),
      capacity_(capacity),
      lineBuffered_(lineBuffered),
      onError_(onError),
      // Left uninitialised: every byte is written before it leaves, and zeroing the carnet's
      // 1 MB cost 6 instructions a spin over the 187,630-spin example.
      buffer_(std::make_unique_for_overwrite<char[]>(capacity)) {}

OutputSink::~OutputSink() {
    flushQuietly();
}

void OutputSink::flush() {
    const std::size_t size = used_;
    used_ = 0;  // what could not be written is not tried again
    writeAll(buffer_.get(), size);
}

void OutputSink::note(std::string_view text) {
    flush();
    if (!failed_) writeUnbuffered(fd_, text);
}

void OutputSink::flushQuietly() noexcept {
    try {
        flush();
    } catch (...) {
        // The exit status is already decided; the output is as complete as it can be.
    }
}

void OutputSink::writeLarge(std::string_view text) {
    flush();
    if (text.size() <= capacity_) {
        write(text);
    } else {
        writeAll(text.data(), text.size());
    }
}

void OutputSink::writeAll(const char* data, std::size_t size) {
    while (size > 0 && !failed_) {
        const auto written = writeSome(fd_, data, size);
        if (written >= 0) {
            data += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (errno == EINTR) continue;
        failed_ = true;  // a broken output stays broken; later flushes write nothing
        closed_ = errno == EPIPE;
        if (onError_ == OnError::DISCARD || closed_) return;
        throw std::system_error(errno, std::generic_category(), name_ + ": write error");
    }
}

void writeUnbuffered(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const auto written = writeSome(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

#ifdef _WIN32

void prepareOutputStreams() {
    ::_setmode(STANDARD_OUTPUT, _O_BINARY);
    ::_setmode(STANDARD_ERROR, _O_BINARY);
}

bool isTerminal(int fd) {
    // _isatty() also says yes for NUL; only a console has a console mode.
    DWORD mode = 0;
    return ::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &mode) != 0;
}

#else

void prepareOutputStreams() {
    std::signal(SIGPIPE, SIG_IGN);
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

#endif

}  // namespace veltrix::replay
