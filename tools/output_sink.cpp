#include "output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace veltrix::replay {

OutputSink::OutputSink(int fd, std::string name, std::size_t capacity, bool lineBuffered,
                       OnError onError)
    : fd_(fd),
      name_(std::move(name)),
      capacity_(capacity),
      lineBuffered_(lineBuffered),
      onError_(onError),
      buffer_(std::make_unique<char[]>(capacity)) {}

OutputSink::~OutputSink() {
    flushQuietly();
}

void OutputSink::flush() {
    const std::size_t size = used_;
    used_ = 0;  // what could not be written is not tried again
    writeAll(buffer_.get(), size);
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
        const ssize_t written = ::write(fd_, data, size);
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

}  // namespace veltrix::replay
