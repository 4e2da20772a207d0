#pragma once
// A large write buffer over a file descriptor: the carnet of a million spins leaves in a few
// dozen write calls instead of one per line. On a terminal it writes every finished line at
// once, so rows and alerts show as they happen.
//
// A reader that closes the pipe early (`veltrix-replay ... | head`) makes closed() true and the
// sink quietly drops what follows, so the run can still finish what else was asked of it (the
// summary, the plot). The tool ignores SIGPIPE so that such a write returns EPIPE instead of
// killing the process.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace veltrix::replay {

class OutputSink {
  public:
    static constexpr std::size_t DEFAULT_CAPACITY = std::size_t{1} << 20;

    enum class OnError {
        THROW,    // std::system_error "NAME: write error: reason"; a closed pipe only sets closed()
        DISCARD,  // for standard error: there is nowhere left to report a failure; see failed()
    };

    // `name` is how messages name the output ("standard output").
    // lineBuffered: write each finished line at once (a terminal); otherwise write when full.
    OutputSink(int fd, std::string name, std::size_t capacity, bool lineBuffered, OnError onError);
    // Writes what is left; errors are dropped here, call flush() to see them.
    ~OutputSink();
    // The sink owns its buffer and stands for one descriptor.
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    void write(std::string_view text) {
        if (text.size() > capacity_ - used_) {
            writeLarge(text);
            return;
        }
        text.copy(buffer_.get() + used_, text.size());
        used_ += text.size();
        lineDone();
    }

    // Space for `size` bytes (at most the capacity) at the end of the buffer; commit(n) then
    // keeps the first n of them.
    char* reserve(std::size_t size) {
        if (size > capacity_ - used_) flush();
        return buffer_.get() + used_;
    }
    void commit(std::size_t size) {
        used_ += size;
        lineDone();
    }

    // A note beside what was asked for (the column read, the seed drawn, fewer threads): written
    // after what came before it, but one that cannot be written is no failure of the run, so
    // failed() stays as it was.
    void note(std::string_view text);

    void flush();
    // A flush for the error path: a failure here changes nothing about the exit.
    void flushQuietly() noexcept;

    // The reader of a pipe went away; nothing written since has left.
    bool closed() const { return closed_; }
    // Some of what was written, notes aside, could not be written, for whatever reason.
    bool failed() const { return failed_; }

  private:
    void lineDone() {
        if (lineBuffered_ && used_ > 0 && buffer_[used_ - 1] == '\n') flush();
    }
    void writeLarge(std::string_view text);
    void writeAll(const char* data, std::size_t size);

    int fd_;
    std::string name_;
    std::size_t capacity_;
    bool lineBuffered_;
    OnError onError_;
    bool failed_ = false;  // after the first failure nothing more is written
    bool closed_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// What the tool needs of the operating system to write its streams. output_sink.cpp,
// output_target.cpp (the files it writes), byte_source.cpp and study_memory.cpp (the memory a
// study may count on) are the only sources with a POSIX and a Windows branch.

inline constexpr int STANDARD_OUTPUT = 1;
inline constexpr int STANDARD_ERROR = 2;

// Once, before anything is written. A write to a closed pipe must fail with EPIPE instead of
// ending the process (POSIX: SIGPIPE ignored), and the carnet must leave byte for byte (Windows:
// binary mode, or every "\n" would become "\r\n").
void prepareOutputStreams();

// A terminal (a console on Windows): the sink then writes each finished line at once.
bool isTerminal(int fd);

// Straight to `fd`, with no buffer: for when there is no memory for one. A failure is ignored,
// as there is nowhere left to report it.
void writeUnbuffered(int fd, std::string_view text) noexcept;

}  // namespace veltrix::replay
