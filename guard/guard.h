#pragma once
// The guard at the table: time and loss across evenings, the limits the player sets on them,
// and the reality checks. No Qt; the clock and the calendar are passed in, so that a test can
// move time across midnight, a Monday or a change of daylight saving time.
//
// Rules:
//   - A limit that is stricter than the one in force applies at once. A looser one, or a limit
//     switched off, applies 24 hours after it was asked for; until then the old one holds.
//   - The loss of a day or a week is minus the net result of its counted bets (the ledger of
//     play's rule), over every session of that day or week; each entered spin belongs to the
//     local day of its own time, and a week starts on Monday at 00:00 local time.
//   - The time of a day is the time played in its sessions: from a session's first entered
//     spin of that day to its latest, plus, for the session being played, on to now.
//   - Advice stops once the next advised stakes, if all lost, would take the day's or the week's
//     loss past its limit, or once the day's time reaches its limit; it comes back at the next
//     day (or week) start.
//   - The guard keeps its own small record (the limits with the moment each takes effect, and
//     each session's loss and time of the last seven days), apart from the archive: deleting
//     sessions, keeping no archive, an archive set aside or a restart change none of it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "amounts.h"
#include "play_ledger.h"

namespace veltrix::guard {

// Local time without the standard library's time zones (GCC 12 has none): day and week starts,
// and the words the player reads. localCalendar() goes by the process's TZ.
class Calendar {
  public:
    virtual ~Calendar() = default;
    // The start of the local day holding `t` (seconds since 1970 UTC), and of the day after.
    virtual std::int64_t dayStart(std::int64_t t) const = 0;
    virtual std::int64_t nextDayStart(std::int64_t t) const = 0;
    // Monday 00:00 of the week holding `t`, and of the week after.
    virtual std::int64_t weekStart(std::int64_t t) const = 0;
    virtual std::int64_t nextWeekStart(std::int64_t t) const = 0;
    // "Sat 19 Dec 21:14", and "00:00", in local time.
    virtual std::string dayAndTime(std::int64_t t) const = 0;
    virtual std::string timeOfDay(std::int64_t t) const = 0;
};
const Calendar& localCalendar();

enum class Limit { DAILY_LOSS, WEEKLY_LOSS, DAILY_TIME };

// A limit's value: units for a loss, minutes for time; 0 is off.
struct LimitState {
    std::int64_t inForce = 0;
    std::optional<std::int64_t> pending;  // a looser value asked for, or 0 to switch it off
    std::int64_t pendingFrom = 0;         // when it takes over
};

// Why advice stopped, for the advice line: "daily loss limit of 200 reached: no advice until
// 00:00".
struct Stop {
    Limit limit = Limit::DAILY_LOSS;
    std::int64_t value = 0;
    std::int64_t until = 0;
    std::string text;
};

class Guard {
  public:
    // `record`: the guard's own file, read now; a damaged or missing one starts empty (and says
    // so in problem()). `now`: seconds since 1970 UTC.
    Guard(const Calendar& calendar, std::function<std::int64_t()> now,
          std::filesystem::path record);

    // Asks for a new value; returns when it applies (now, or 24 hours on).
    std::int64_t setLimit(Limit limit, std::int64_t value);
    LimitState limit(Limit limit) const;

    // The session being played, under `sessionKey` (its first entered spin's time), as its
    // ledger now stands: replaces what was kept of it, so undo is followed. Written to the record.
    void sessionPlayed(std::int64_t sessionKey, const PlayLedger& ledger);

    // What the day and the week holding now have cost, and the day's time, every session's.
    Amount dayLoss() const;
    Amount weekLoss() const;
    std::int64_t daySeconds() const;

    // Whether advice may be shown, when the next advised stakes together come to
    // `nextStakes`; the stop that holds it back otherwise.
    std::optional<Stop> adviceStop(Amount nextStakes) const;

    // What could not be read or written of the record, once; empty when all is well.
    std::string problem() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// When the reality check comes: `interval` minutes (10 to 120, 0 for never) after the session's
// first entered spin or the last check. After the third "Go on" of a day the interval is
// shortened (see reality_check.h for the rule), and the box says how long the day's play has
// lasted.
class RealityCheck {
  public:
    RealityCheck(const Calendar& calendar, std::function<std::int64_t()> now);
    void setInterval(int minutes);
    // The session's first entered spin: the clock starts.
    void sessionStarted(std::int64_t firstEntered);
    bool due() const;
    // The player's answer; "Go on" restarts the clock.
    void goOn();
    void stopped();
    int goOnsToday() const;
    // True when the box must also say how long the day's play has lasted.
    bool insists() const;
};

}  // namespace veltrix::guard
