#include "journal/journal_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "quoting.h"

namespace veltrix::window {

namespace {

constexpr std::string_view JOURNAL_SUFFIX = ".journal";
constexpr std::string_view LOCK_SUFFIX = ".lock";
constexpr int NAMES_TRIED = 1000;

[[noreturn]] void fail(const std::string& path, int error) {
    throw std::runtime_error(formats::escapeBytes(path) + ": " + std::strerror(error));
}

// mkdir -p, each new folder private to the user as the XDG base directories ask.
void makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) fail(part, errno);
        if (slash == std::string::npos) break;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) fail(folder, errno);
    if (!S_ISDIR(status.st_mode)) fail(folder, ENOTDIR);
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Locks `path` without waiting: false when a running window holds it.
bool lockNow(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

std::string journalFolder() {
    // The XDG base directories ask that a relative path be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/veltrix";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/veltrix";
    throw std::runtime_error("neither XDG_STATE_HOME nor HOME names a folder for the journal");
}

JournalLock::JournalLock(int fd, std::string stem)
    : fd_(fd),
      journalPath_(stem + std::string(JOURNAL_SUFFIX)),
      lockPath_(stem + std::string(LOCK_SUFFIX)) {}

JournalLock::JournalLock(JournalLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      journalPath_(std::move(other.journalPath_)),
      lockPath_(std::move(other.lockPath_)) {}

JournalLock& JournalLock::operator=(JournalLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        journalPath_ = std::move(other.journalPath_);
        lockPath_ = std::move(other.lockPath_);
    }
    return *this;
}

JournalLock::~JournalLock() {
    release();
}

void JournalLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void JournalLock::removeJournal() {
    if (fd_ < 0) return;
    ::unlink(journalPath_.c_str());
    ::unlink(lockPath_.c_str());
    release();
}

JournalLock JournalLock::create(const std::string& folder) {
    makeFolders(folder);
    const std::string pid = std::to_string(::getpid());
    // The lock file is written and locked under a name of its own, then linked under its
    // journal's name: no window ever sees it unlocked or without its process id.
    const std::string staging = folder + "/.session-" + pid + ".lock.new";
    for (int attempt = 1; attempt <= NAMES_TRIED; ++attempt) {
        const std::string stem = folder + "/session-" + pid +
                                 (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
        // A journal left under this name by an earlier process with this id stays for its offer.
        if (exists(stem + std::string(JOURNAL_SUFFIX))) continue;
        const std::string lockPath = stem + std::string(LOCK_SUFFIX);
        const int fd = ::open(staging.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) fail(staging, errno);
        const std::string text = pid + "\n";
        if (!lockNow(fd) ||
            ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            const int error = errno;
            ::close(fd);
            ::unlink(staging.c_str());
            fail(staging, error);
        }
        const int linked = ::link(staging.c_str(), lockPath.c_str());
        const int error = errno;
        ::unlink(staging.c_str());
        if (linked == 0) return JournalLock(fd, stem);
        ::close(fd);
        if (error != EEXIST) fail(lockPath, error);
    }
    fail(folder + "/session-" + pid + ".lock", EEXIST);
}

std::vector<JournalLock> claimOrphanJournals(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        if (errno == ENOENT) return {};
        fail(folder, errno);
    }
    struct Found {
        JournalLock lock;
        std::int64_t modified;
    };
    std::vector<Found> found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with('.') || !name.ends_with(JOURNAL_SUFFIX)) continue;
        const std::string stem =
            folder + "/" + std::string(name.substr(0, name.size() - JOURNAL_SUFFIX.size()));
        const std::string lockPath = stem + std::string(LOCK_SUFFIX);
        // A journal whose lock file has gone is no running window's either.
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        JournalLock lock(fd, stem);
        if (!lockNow(fd)) continue;  // a running window's
        struct stat status {};
        if (::stat(lock.journalPath().c_str(), &status) != 0) {
            // Its window has just ended cleanly: the lock file is the last of it.
            ::unlink(lockPath.c_str());
            continue;
        }
        found.push_back({std::move(lock), static_cast<std::int64_t>(status.st_mtime)});
    }
    ::closedir(listing);
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.modified > b.modified; });
    std::vector<JournalLock> orphans;
    for (Found& each : found) orphans.push_back(std::move(each.lock));
    return orphans;
}

}  // namespace veltrix::window
