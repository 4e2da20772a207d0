#pragma once
// Runs the built veltrix-replay as a user would, and gives back what it printed and its exit
// status. No shell is involved, so arguments reach the tool exactly as written.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace veltrix::replay::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED = true;  // the sanitizer reserves terabytes: no address limit fits
#else
inline constexpr bool SANITIZED = false;
#endif

struct ToolRun {
    int status = -1;  // the exit status, or 128 + the signal that ended the tool
    std::string out;
    std::string err;
};

struct ToolInput {
    std::string stdinText;
    std::string stdoutPath;  // when set, standard output goes to this file (e.g. /dev/full)
    std::string stderrPath;  // the same for standard error; ToolRun::err stays empty then
    // Limits of the tool's process in bytes, as `ulimit -v` and `ulimit -s` set them (the
    // stack limit is also the size of each new thread's stack); 0 leaves a limit as it is.
    std::size_t addressSpaceLimit = 0;
    std::size_t stackLimit = 0;
};

// Shorthands for the usual inputs (brace lists would name every field).
ToolInput withStdin(std::string text);
ToolInput withOutputs(std::string stdoutPath, std::string stderrPath = {});
ToolInput withLimits(std::size_t addressSpace, std::size_t stack = 0);

ToolRun runTool(const std::vector<std::string>& arguments, const ToolInput& input = {});
// The same for any program, e.g. cmake to take a digest.
ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ToolInput& input = {});

// Standard output is a pipe from which only `bytesToRead` bytes are read before it is closed,
// as `veltrix-replay ... | head -c N` would do.
ToolRun runToolClosingOutputEarly(const std::vector<std::string>& arguments,
                                  std::size_t bytesToRead);

// A file of its own in the temporary directory, removed with the object; tests running at the
// same time never share one.
class TempFile {
  public:
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A file holding `text`, removed with the object.
class TextFile {
  public:
    explicit TextFile(const std::string& text) { std::ofstream(file_.path()) << text; }
    const std::string& path() const { return file_.path(); }

  private:
    TempFile file_;
};

// A folder of its own in the temporary directory, removed with all it holds.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // The names in the folder, sorted, without "." and "..".
    std::vector<std::string> names() const;

  private:
    std::string path_;
};

// The whole content of a file.
std::string readFile(const std::string& path);

// The pieces of `text` between the separators; as many as separators plus one.
std::vector<std::string> split(const std::string& text, char separator);
// The lines of `text`, each without its "\n"; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text);

// What the tool prints on standard error for a command line it refuses: its name, `problem`
// and the two lines of the usage hint.
std::string usageErrorText(const std::string& problem);
// The run was refused as a bad command line: exit status 2, usageErrorText(problem) on
// standard error, and nothing on standard output.
::testing::AssertionResult refusedAsUsage(const ToolRun& run, const std::string& problem);

}  // namespace veltrix::replay::testing
