// A file the window opens is a regular file or nothing: what it is otherwise is said, and
// nothing is opened that could keep the window waiting.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "byte_source.h"

namespace {

using veltrix::formats::FileByteSource;
using veltrix::formats::FileKinds;
using veltrix::formats::OpenError;

// Each test gets a new folder of its own, removed with all it holds afterwards, so names such as
// "fifo" or "-" can't clash between tests or runs.
class RegularFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the six X's over in place, so the name must be a writable array, not a
        // pointer to a literal.
        char name[] = "/tmp/veltrix-bytes-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    // The reason the window is given for `file`, or "opened" when it opens.
    static std::string reasonFor(const std::string& file) {
        // Only OpenError becomes a reason; another exception leaves the helper and fails the test.
        try {
            FileByteSource source(file, FileKinds::REGULAR_ONLY);
            return "opened";
        } catch (const OpenError& error) {
            return error.reason();
        }
    }

    std::filesystem::path folder_;
};

TEST_F(RegularFiles, AreOpenedAndRead) {
    // The temporary stream is destroyed at the semicolon, which flushes and closes the file before
    // it is opened for reading.
    std::ofstream(path("spins.txt")) << "1 2 3\n";
    FileByteSource source(path("spins.txt"), FileKinds::REGULAR_ONLY);
    char buffer[16];
    EXPECT_EQ(std::string(buffer, source.read(buffer, sizeof buffer)), "1 2 3\n");
}

TEST_F(RegularFiles, AnythingElseIsRefusedSayingWhatItIs) {
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang here instead of
    // failing.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminator: the zeroed address and the byte held back by "- 1" supply it.
    path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    // bind alone creates the socket's entry in the folder; listening isn't needed.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_EQ(reasonFor(path("fifo")), "not opened: it is a FIFO, not a file of spins.");
    EXPECT_EQ(reasonFor(path("folder")), "not opened: it is a folder, not a file of spins.");
    EXPECT_EQ(reasonFor(path("socket")), "not opened: it is a socket, not a file of spins.");
    EXPECT_EQ(reasonFor("/dev/null"), "not opened: it is a device, not a file of spins.");
    EXPECT_EQ(reasonFor(path("missing")), "cannot open: No such file or directory");
    ::close(listener);
}

TEST_F(RegularFiles, TheMessageNamesTheFileEscaped) {
    try {
        FileByteSource source(path("new\nline"), FileKinds::REGULAR_ONLY);
        FAIL() << "a missing file opened";
    } catch (const OpenError& error) {
        // The newline must show as the four characters \x0a, keeping the message on one line.
        EXPECT_EQ(std::string(error.what()),
                  path("new") + "\\x0aline: cannot open: No such file or directory");
    }
}

// "-" is standard input on the command line only: in the window it is a file like any other.
TEST_F(RegularFiles, ADashIsAFileNamedSo) {
    std::ofstream(path("-")) << "17\n";
    const std::filesystem::path before = std::filesystem::current_path();
    // The bare "-" must resolve inside the test's folder. The working directory belongs to the
    // whole process, so it is put back before the checks and before TearDown removes the folder.
    std::filesystem::current_path(folder_);
    FileByteSource source("-", FileKinds::REGULAR_ONLY);
    char buffer[8];
    const std::string read(buffer, source.read(buffer, sizeof buffer));
    std::filesystem::current_path(before);
    EXPECT_EQ(read, "17\n");
    EXPECT_EQ(source.name(), "-");
}

}  // namespace
