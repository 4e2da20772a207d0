#pragma once
// Where the permanence reader gets its bytes. Reading in chunks lets a permanence of any length
// stream through a fixed buffer; tests feed strings through the same interface.

#include <cstddef>
#include <string>

namespace veltrix::formats {

inline constexpr int STANDARD_INPUT = 0;

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies up to `capacity` bytes into `buffer` and returns how many; 0 means the end.
    // Throws std::system_error when the source cannot be read.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// A file named on the command line, or standard input for "-".
class FileByteSource final : public ByteSource {
  public:
    static constexpr const char* STDIN_PATH = "-";
    static constexpr const char* STDIN_NAME = "<stdin>";  // how messages name standard input

    // Throws ReplayError ("FILE: cannot open: reason") when the file cannot be opened.
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    // The descriptor is owned; a copy would close it twice.
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;
    // The name messages use: the path with unprintable bytes escaped, or STDIN_NAME.
    const std::string& name() const { return name_; }

  private:
    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
};

}  // namespace veltrix::formats
