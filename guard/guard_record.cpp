/*
 * Turns the guard's record into lines of text and back, and keeps that text in a file with a
 * previous copy beside it. A read goes from readWhole through readRecordText to readLine, and
 * stricterRecord merges in the previous copy when the main file is missing or does not read whole.
 * A write goes to a temporary file first and takes the old record's place by a rename. Neither
 * read() nor write() takes the lock, so a caller that reads, changes and writes must hold the
 * object from lock() across all three.
 */
#include "guard_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace veltrix::guard {

namespace {

const char* const HEADING = "veltrix guard record 1";

std::string withSuffix(const std::filesystem::path& path, const char* suffix) {
    return path.string() + suffix;
}

bool readWhole(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// One line's words as numbers; false when one is not a whole number.
bool numbers(std::istringstream& words, std::initializer_list<std::int64_t*> into) {
    for (std::int64_t* value : into) {
        if (!(words >> *value)) return false;
    }
    // One word too many refuses the line, so a line with an extra field is not half accepted.
    std::string rest;
    return !(words >> rest);
}

// Adds one line's item to `record`, or returns false with the record unchanged, so a bad line
// costs only itself. A limit not yet read stands at 0, off, which is why the first line with a
// value wins the stricterOf merge.
bool readLine(const std::string& line, GuardRecord& record) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "limit") {
        std::string key, pending;
        std::int64_t inForce = 0, from = 0;
        // `pending` is read as a word because it may be "-", meaning no change is waiting.
        if (!(words >> key >> inForce >> pending >> from)) return false;
        const auto limit = limitOfKey(key);
        if (!limit || inForce < 0 || inForce > LIMIT_MAX) return false;
        LimitState state{inForce, std::nullopt, from};
        if (pending != "-") {
            std::size_t used = 0;
            try {
                state.pending = std::stoll(pending, &used);
            } catch (const std::exception&) {
                return false;
            }
            // stoll stops at the first character that is no digit: "300x" gives 300 with 3 of 4
            // characters used, and the length check refuses it.
            if (used != pending.size() || *state.pending < 0 || *state.pending > LIMIT_MAX)
                return false;
        } else {
            // Without a pending change the moment means nothing; 0 keeps such states equal under
            // ==, as askLimit also returns them.
            state.pendingFrom = 0;
        }
        // Two lines of one limit (a damaged file): the stricter.
        record.limit(*limit) = stricterOf(record.limit(*limit), state);
        return true;
    }
    if (kind == "day") {
        SessionDay day;
        if (!numbers(words, {&day.session, &day.day, &day.net, &day.first, &day.last}))
            return false;
        record.days.push_back(day);
        return true;
    }
    if (kind == "stop") {
        std::string key;
        HeldStop stop;
        if (!(words >> key >> stop.value >> stop.until)) return false;
        const auto limit = limitOfKey(key);
        if (!limit) return false;
        stop.limit = *limit;
        record.stops.push_back(stop);
        return true;
    }
    if (kind == "goon") {
        std::int64_t day = 0, count = 0;
        // The upper bound also keeps the narrowing to int below from losing anything.
        if (!numbers(words, {&day, &count}) || count < 0 || count > 1000) return false;
        record.goOnDay = day;
        record.goOns = static_cast<int>(count);
        return true;
    }
    return false;
}

}  // namespace

// The text must stay in step with readLine. With 200 in force and 500 waiting for moment 1000 a
// line is "limit daily_loss 200 500 1000"; with nothing waiting it is "limit daily_loss 200 - 0",
// so the number of words stays the same.
std::string recordText(const GuardRecord& record) {
    std::ostringstream text;
    text << HEADING << '\n';
    for (const Limit limit : LIMITS) {
        const LimitState& state = record.limit(limit);
        text << "limit " << limitKey(limit) << ' ' << state.inForce << ' ';
        if (state.pending)
            text << *state.pending << ' ' << state.pendingFrom;
        else
            text << "- 0";
        text << '\n';
    }
    for (const HeldStop& stop : record.stops)
        text << "stop " << limitKey(stop.limit) << ' ' << stop.value << ' ' << stop.until << '\n';
    // A count of zero is left out and reads back as the default 0.
    if (record.goOns > 0) text << "goon " << record.goOnDay << ' ' << record.goOns << '\n';
    for (const SessionDay& day : record.days) {
        text << "day " << day.session << ' ' << day.day << ' ' << day.net << ' ' << day.first << ' '
             << day.last << '\n';
    }
    text << "end\n";
    return text.str();
}

RecordReading readRecordText(const std::string& text) {
    RecordReading reading;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ended = false;
    // Only the first fault is kept, but reading goes on, so that good lines after a bad one still
    // count.
    const auto fault = [&](const std::string& what) {
        if (reading.problem.empty()) reading.problem = what;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (ended) {
            fault("line " + std::to_string(number) + " follows the end");
            break;
        }
        if (number == 1) {
            // A wrong heading makes the reading not whole, yet the lines below it are still read.
            if (line != HEADING) fault("line 1 is not the record's heading");
            continue;
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        if (!readLine(line, reading.record))
            fault("line " + std::to_string(number) + " cannot be read: \"" + line.substr(0, 60) +
                  "\"");
    }
    if (!ended) fault("it ends early, after line " + std::to_string(number));
    reading.whole = reading.problem.empty();
    return reading;
}

// Starts from `a` and folds `b` in. A session's day is matched by session and day together, as one
// session can run past midnight and have an entry for each day.
GuardRecord stricterRecord(const GuardRecord& a, const GuardRecord& b) {
    GuardRecord both = a;
    for (const Limit limit : LIMITS) both.limit(limit) = stricterOf(a.limit(limit), b.limit(limit));
    for (const SessionDay& day : b.days) {
        const auto same = std::find_if(
            both.days.begin(), both.days.end(),
            [&](const SessionDay& d) { return d.session == day.session && d.day == day.day; });
        if (same == both.days.end()) {
            both.days.push_back(day);
            continue;
        }
        // `net` is a result, not a loss, so the smaller is the larger loss: -50 and -80 give -80.
        same->net = std::min(same->net, day.net);
        same->first = std::min(same->first, day.first);
        same->last = std::max(same->last, day.last);
    }
    for (const HeldStop& stop : b.stops) {
        if (std::find(both.stops.begin(), both.stops.end(), stop) == both.stops.end())
            both.stops.push_back(stop);
    }
    // A count belongs to its day, so the later day wins even with fewer: 3 on one day and 1 on the
    // next give 1.
    if (b.goOnDay > both.goOnDay || (b.goOnDay == both.goOnDay && b.goOns > both.goOns)) {
        both.goOnDay = b.goOnDay;
        both.goOns = b.goOns;
    }
    return both;
}

RecordFile::RecordFile(std::filesystem::path path) : path_(std::move(path)) {}

// `whole` stays false after a merge, even when the previous copy read well; the caller learns the
// reason from `problem`.
RecordReading RecordFile::read() const {
    std::string text;
    const bool present = readWhole(path_, text);
    RecordReading reading;
    if (present) {
        reading = readRecordText(text);
        if (reading.whole) return reading;
        reading.problem = "The guard's record " + path_.string() + " is damaged (" +
                          reading.problem +
                          "): the stricter of what it and its previous copy say holds.";
    }
    std::string previousText;
    if (readWhole(withSuffix(path_, ".previous"), previousText)) {
        const RecordReading previous = readRecordText(previousText);
        // When the main file is missing, this side is an empty record with all limits off, so the
        // previous copy's values win.
        reading.record = stricterRecord(reading.record, previous.record);
        if (!present)
            reading.problem =
                "The guard's record " + path_.string() + " is missing: its previous copy holds.";
    } else if (!present) {
        reading.whole = true;  // a first run: nothing was ever set
    }
    return reading;
}

std::string RecordFile::write(const GuardRecord& record) const {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
    // The temporary file lies in the record's own folder, since a rename cannot cross file
    // systems.
    const std::string temporary = withSuffix(path_, ".new");
    const std::string text = recordText(record);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return temporary + ": " + std::strerror(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from `done`; one
        // interrupted by a signal is tried again.
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // The reason is copied first, because close and unlink may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return temporary + ": " + why;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return temporary + ": " + why;
    }
    // The record in place stays readable as the previous copy; a hard link keeps it there
    // without a moment when neither file is whole.
    const std::string previous = withSuffix(path_, ".previous");
    ::unlink(previous.c_str());
    // link does not replace an existing name, hence the unlink before it. ENOENT is the first
    // write, with no record yet to keep.
    if (::link(path_.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
        // A file system without hard links: the previous copy is skipped, the record is not.
    }
    // The rename swaps the new record in as one step, and comes after fsync so that the name does
    // not point at content still on its way to the disk.
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return path_.string() + ": " + why;
    }
    return {};
}

RecordFile::Lock::Lock(const std::filesystem::path& lockPath) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // flock waits while another window holds the lock; a signal can end that wait early, so it is
    // asked again.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

RecordFile::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

// The caller must keep the result in a named variable: an unnamed one is destroyed at the end of
// its statement, and the lock goes with it.
RecordFile::Lock RecordFile::lock() const {
    std::error_code error;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
    return Lock(withSuffix(path_, ".lock"));
}

}  // namespace veltrix::guard
