#pragma once
// Where the permanence reader gets its bytes. Reading in chunks lets a permanence of any length
// stream through a fixed buffer; tests feed strings through the same interface.

#include <cstddef>
#include <string>
#include <utility>

#include "replay_error.h"

namespace veltrix::formats {

inline constexpr int STANDARD_INPUT = 0;

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies up to `capacity` bytes into `buffer` and returns how many; 0 means the end.
    // Throws std::system_error when the source cannot be read.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
    // A player typing: the reader does not wait for more lines than a read brings.
    virtual bool interactive() const { return false; }
};

// A file that cannot be opened for reading: "NAME: REASON", with the reason apart for a caller
// that names the file its own way.
class OpenError final : public ReplayError {
  public:
    OpenError(const std::string& name, std::string reason)
        : ReplayError(name + ": " + reason), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// Which files a FileByteSource opens.
enum class FileKinds {
    // Anything that reads: a pipe or process substitution on the command line too.
    ANY,
    // A regular file alone, for a window that must not wait: a FIFO, a device or a socket could
    // keep open() or read() waiting for ever. The file is looked at before it is opened, opened
    // without waiting, and looked at again in case another took its place between.
    REGULAR_ONLY,
};

// A file named on the command line or chosen in the window, or standard input for "-".
class FileByteSource final : public ByteSource {
  public:
    static constexpr const char* STDIN_PATH = "-";
    static constexpr const char* STDIN_NAME = "<stdin>";  // how messages name standard input

    // Throws OpenError ("FILE: cannot open: reason", or "FILE: not opened: it is a FIFO, not a
    // file of spins.") when the file cannot be opened or is not of `kinds`.
    explicit FileByteSource(const std::string& path, FileKinds kinds = FileKinds::ANY);
    ~FileByteSource() override;
    // The descriptor is owned; a copy would close it twice.
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;
    bool interactive() const override { return interactive_; }
    // The name messages use: the path with unprintable bytes escaped, or STDIN_NAME.
    const std::string& name() const { return name_; }

  private:
    int fd_ = -1;
    bool owned_ = false;
    bool interactive_ = false;
    std::string name_;
};

}  // namespace veltrix::formats
