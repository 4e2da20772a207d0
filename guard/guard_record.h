#pragma once
// The guard's own small record, apart from the archive: the limits (each value in force, a
// looser one asked for and its moment), the stops in force, the "Go on"s of the day, and each
// session's loss and time of the last seven days, keyed by the session's first entered spin.
// Deleting sessions from HISTORY, keeping no archive, an archive set aside or a restart change
// none of it.
//
// It is a text file of one item a line, ending in "end", written whole to a temporary file
// and renamed over the old one, which is kept beside it as ".previous"; two windows take turns
// through a lock (flock) on a ".lock" file beside it. A record that does not read whole is
// read line by line, and what it lacks is taken from the previous one, the stricter of the two
// readings winning.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "amounts.h"
#include "guard_limits.h"

namespace veltrix::guard {

// One session's counted bets and entered spins on one local day.
struct SessionDay {
    std::int64_t session = 0;  // the session's first entered spin
    std::int64_t day = 0;      // the day's start
    Amount net = 0;
    std::int64_t first = 0;  // the day's first and latest entered spins of the session
    std::int64_t last = 0;

    friend bool operator==(const SessionDay&, const SessionDay&) = default;
};

// Advice held back by a limit of `value` until `until`.
struct HeldStop {
    Limit limit = Limit::DAILY_LOSS;
    std::int64_t value = 0;
    std::int64_t until = 0;

    friend bool operator==(const HeldStop&, const HeldStop&) = default;
};

struct GuardRecord {
    std::array<LimitState, LIMIT_COUNT> limits{};
    std::vector<SessionDay> days;
    std::vector<HeldStop> stops;
    std::int64_t goOnDay = 0;  // the day of the "Go on"s counted
    int goOns = 0;

    LimitState& limit(Limit l) { return limits[static_cast<std::size_t>(l)]; }
    const LimitState& limit(Limit l) const { return limits[static_cast<std::size_t>(l)]; }
    friend bool operator==(const GuardRecord&, const GuardRecord&) = default;
};

// The record's text, and the record read back from it.
std::string recordText(const GuardRecord& record);
struct RecordReading {
    GuardRecord record;
    bool whole = false;   // every line read and the end found
    std::string problem;  // the first fault, with its line; empty when whole
};
RecordReading readRecordText(const std::string& text);

// Of two readings, one that loses nothing of either: each limit the stricter, each session's
// day the larger loss and the longer time, every stop, the more "Go on"s.
GuardRecord stricterRecord(const GuardRecord& a, const GuardRecord& b);

// The record's file at `path`.
class RecordFile {
  public:
    explicit RecordFile(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

    // The record as it stands (merged with the previous one when it does not read whole);
    // a missing file is an empty record and no fault.
    RecordReading read() const;
    // Writes `record` whole; an empty string, or what went wrong.
    std::string write(const GuardRecord& record) const;

    // Held while a read-modify-write runs, so that two windows take turns. A lock that cannot
    // be taken (no folder) lets the write go on and fail on its own.
    class Lock {
      public:
        explicit Lock(const std::filesystem::path& lockPath);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        int fd_ = -1;
    };
    Lock lock() const;

  private:
    std::filesystem::path path_;
};

}  // namespace veltrix::guard
