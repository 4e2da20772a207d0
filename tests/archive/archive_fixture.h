/*
 * Gives a test a private folder under the system's temporary one and opens archives against a
 * clock that stands still at MONDAY. A made session holds a log of events beside a list of marks,
 * and the two belong together: one mark for each spin, in the order of the log. A test adjusts the
 * made session, then hands its head, log and marks to an archive and compares what comes back.
 */
#pragma once
// What the archive's tests share: a fresh folder of their own, removed after, and sessions
// made to measure.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive.h"
#include "session_text.h"

namespace veltrix::archive::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veltrix-archive.XXXXXX").string();
        // mkdtemp replaces the X's in place as it makes the folder, so the path is taken from
        // `pattern` only after it has succeeded.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Whatever a test made read-only is made writable again, so it can go.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        // The walk above visits what is inside, not the folder itself, and entries can be removed
        // only from a folder that is writable.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the other object still names it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// 2027-01-04 10:45:00 UTC.
inline constexpr std::int64_t MONDAY = 1'799'059'500;
inline std::int64_t fixedNow() {
    return MONDAY;
}

// A session as the window has it: the starting state, then `spins` numbers, entered a minute
// apart from `started` unless `source` says otherwise.
struct MadeSession {
    SessionHead head;
    std::vector<TableEvent> log;
    std::vector<SpinMark> marks;

    // Adds the mark with its spin, which keeps the two lists in step. Only an ENTERED spin keeps
    // `time`; the other sources get 0.
    void spin(std::int8_t n, SpinSource source, std::int64_t time) {
        log.push_back({TableEvent::Kind::SPIN, n});
        marks.push_back({source, source == SpinSource::ENTERED ? time : 0});
    }
    void command(TableEvent event) { log.push_back(event); }
};

inline MadeSession makeSession(const std::string& wheel, int spins, std::int64_t started,
                               SpinSource source = SpinSource::ENTERED, int seed = 0) {
    MadeSession made;
    made.head.wheel = wheel;
    made.head.started = started;
    // A minute past the last spin: 5 spins fall at 0 to 240 seconds, and the end is at 300.
    made.head.ended = started + 60 * spins;
    made.head.played = true;
    made.head.figures.sessions = 1;
    made.head.figures.enteredSpins = source == SpinSource::ENTERED ? spins : 0;
    made.log = formats::startingEvents();
    // Seed 0 gives 0, 7, 14, 21, 28, 35, 5 and so on. As 7 and 37 share no factor, a number comes
    // back only after 37 spins.
    for (int i = 0; i < spins; ++i)
        made.spin(static_cast<std::int8_t>((i * 7 + seed) % 37), source, started + 60 * i);
    return made;
}

inline std::unique_ptr<Archive> openAt(const std::filesystem::path& path,
                                       OpenOptions options = {}) {
    return Archive::open(path, fixedNow, options);
}

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace veltrix::archive::test
