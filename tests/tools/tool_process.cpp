/*
 * Starts a program as a child process, waits for its end and hands back its exit status and
 * output. runTool and runProgram give spawn files for the three standard streams, let exitStatusOf
 * wait, and only then read the files. runToolClosingOutputEarly puts a pipe on standard output and
 * closes the reading end before it waits. spawn uses posix_spawn, or fork and execLimited when a
 * limit is set.
 */
#include "tool_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace veltrix::replay::testing {

namespace {

// Blocks until the child ends and reaps it, so call it once for each pid. An exit with 3 gives 3;
// an end by signal 9 gives 128 + 9 = 137.
int exitStatusOf(pid_t pid) {
    int status = 0;
    // waitpid also returns -1 when a signal handler interrupts it; the child is not reaped then,
    // so the wait starts again.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Limits for the started program; 0 leaves a limit as it is.
struct Limits {
    std::size_t addressSpace = 0;
    std::size_t stack = 0;
};

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void execLimited(char** argv, const std::string& stdinPath, int stdoutFd,
                              const std::string& stdoutPath, const std::string& stderrPath,
                              const Limits& limits) {
    // A failed open arrives as -1 and ends the child with 127. If open already returned the wanted
    // number, closing it would close the stream itself. _exit skips the exit handlers and stdio
    // buffers copied from the test process.
    const auto redirect = [](int fd, int from) {
        if (from < 0 || ::dup2(from, fd) < 0) ::_exit(127);
        if (from != fd) ::close(from);
    };
    redirect(STDIN_FILENO, ::open(stdinPath.c_str(), O_RDONLY));
    if (stdoutFd >= 0) {
        if (::dup2(stdoutFd, STDOUT_FILENO) < 0) ::_exit(127);
    } else {
        redirect(STDOUT_FILENO, ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    }
    redirect(STDERR_FILENO, ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    const auto limit = [](int resource, std::size_t bytes) {
        if (bytes == 0) return;
        const rlimit value{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        if (::setrlimit(resource, &value) != 0) ::_exit(127);
    };
    // The limits come after the redirections, just before the program replaces this process.
    limit(RLIMIT_STACK, limits.stack);
    limit(RLIMIT_AS, limits.addressSpace);
    ::execve(argv[0], argv, environ);
    ::_exit(127);
}

// Starts a program with standard input from stdinPath, standard output to stdoutFd (or, when
// it is -1, to stdoutPath) and standard error to stderrPath.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& stdinPath, int stdoutFd, const std::string& stdoutPath,
            const std::string& stderrPath, const Limits& limits = {}) {
    // argv points into these strings, so words must not change once the pointers are taken. The
    // first entry is also the path to execute; PATH is not searched.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // posix_spawn cannot set limits; the tests start no threads, so fork is safe.
    if (limits.addressSpace != 0 || limits.stack != 0) {
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("cannot start " + program);
        // The child never returns from this call. A failure in it, such as a missing program,
        // shows up as exit status 127, not as an exception.
        if (pid == 0) execLimited(argv.data(), stdinPath, stdoutFd, stdoutPath, stderrPath, limits);
        return pid;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinPath.c_str(), O_RDONLY, 0);
    if (stdoutFd >= 0) {
        // The copy made by dup2 has no close-on-exec flag, so the program keeps its standard
        // output while the pipe's original descriptors close.
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

// mkstemp and mkdtemp need the six X at the very end and overwrite them to make a unique name.
std::string temporaryName() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/veltrix-replay-test-XXXXXX";
}

}  // namespace

// mkstemp creates the file and writes the final name into path_ in place. Only the name is kept;
// users open the file by it.
TempFile::TempFile() : path_(temporaryName()) {
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create " + path_);
    ::close(fd);
}

TempFile::~TempFile() {
    ::unlink(path_.c_str());
}

TempDir::TempDir() : path_(temporaryName()) {
    if (::mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot create " + path_);
}

TempDir::~TempDir() {
    // With an error code, remove_all does not throw filesystem_error out of the destructor, which
    // would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Each turn takes the text up to the next separator and goes on behind it: "a,,b" at ',' gives
    // "a", "" and "b". An empty text gives one empty piece.
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines = split(text, '\n');
    // split returns at least one piece, so back() exists. "a\nb\n" leaves an empty piece after the
    // last "\n", which is dropped; an empty text gives no lines.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string usageErrorText(const std::string& problem) {
    return "veltrix-replay: " + problem +
           "\n"
           "Usage: veltrix-replay [OPTIONS] [FILE ...]\n"
           "Try 'veltrix-replay --help' for more information.\n";
}

::testing::AssertionResult refusedAsUsage(const ToolRun& run, const std::string& problem) {
    const std::string expected = usageErrorText(problem);
    if (run.status == 2 && run.err == expected && run.out.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "exit status " << run.status << " (2 wanted)\nstandard error:\n"
           << run.err << "wanted:\n"
           << expected << "standard output:\n"
           << run.out;
}

ToolInput withStdin(std::string text) {
    ToolInput input;
    input.stdinText = std::move(text);
    return input;
}

ToolInput withOutputs(std::string stdoutPath, std::string stderrPath) {
    ToolInput input;
    input.stdoutPath = std::move(stdoutPath);
    input.stderrPath = std::move(stderrPath);
    return input;
}

ToolInput withLimits(std::size_t addressSpace, std::size_t stack) {
    ToolInput input;
    input.addressSpaceLimit = addressSpace;
    input.stackLimit = stack;
    return input;
}

ToolRun runTool(const std::vector<std::string>& arguments, const ToolInput& input) {
    return runProgram(REPLAY_TOOL, arguments, input);
}

ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ToolInput& input) {
    TempFile in, out, err;
    // The unnamed stream is flushed and closed at the end of this statement, so the program finds
    // the whole input.
    std::ofstream(in.path(), std::ios::binary) << input.stdinText;
    const std::string& stdoutPath = input.stdoutPath.empty() ? out.path() : input.stdoutPath;
    const std::string& stderrPath = input.stderrPath.empty() ? err.path() : input.stderrPath;
    ToolRun run;
    // Files, unlike a pipe, do not block a writer until someone reads, so waiting first and
    // reading afterwards cannot deadlock.
    run.status = exitStatusOf(spawn(program, arguments, in.path(), -1, stdoutPath, stderrPath,
                                    {input.addressSpaceLimit, input.stackLimit}));
    if (input.stdoutPath.empty()) run.out = readFile(out.path());
    if (input.stderrPath.empty()) run.err = readFile(err.path());
    return run;
}

ToolRun runToolClosingOutputEarly(const std::vector<std::string>& arguments,
                                  std::size_t bytesToRead) {
    TempFile in, err;
    int pipeFds[2];
    // Close-on-exec, so that the tool holds no read end of its own output pipe.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t pid = spawn(REPLAY_TOOL, arguments, in.path(), pipeFds[1], {}, err.path());
    ::close(pipeFds[1]);

    ToolRun run;
    run.out.resize(bytesToRead);
    std::size_t got = 0;
    while (got < bytesToRead) {
        const ssize_t n = ::read(pipeFds[0], run.out.data() + got, bytesToRead - got);
        // read may give fewer bytes than asked, hence the loop. 0 is the end of output, which
        // needs the parent's write end closed as above.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    run.out.resize(got);
    ::close(pipeFds[0]);  // the reader goes away while the tool is still writing
    // Waiting before the close could hang, with the tool blocked on a full pipe. Now a further
    // write gets SIGPIPE or EPIPE; an end by SIGPIPE (13) is reported as 141.
    run.status = exitStatusOf(pid);
    run.err = readFile(err.path());
    return run;
}

}  // namespace veltrix::replay::testing
