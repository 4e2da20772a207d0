#pragma once
// The guard at the table: loss and time across evenings, the limits the player sets on them,
// and whether advice may be shown. No Qt; the clock and the calendar are passed in, so that a
// test can move time across midnight, a Monday or a change of daylight saving time.
//
// Rules:
//   - A limit's changes follow limits.h: stricter at once, looser 24 hours later.
//   - The loss of a day or a week is minus the net result of its counted bets (the ledger of
//     play's rule), over every session of that day or week; each entered spin belongs to the
//     local day of its own time, and a week starts on Monday at 00:00 local time.
//   - The time of a day is the time played in its sessions: from a session's first entered
//     spin of that day to its latest, and for the session being played on to now.
//   - Advice stops once the next advised stakes, if all lost, would take the day's or the
//     week's loss past its limit, or once the day's time reaches its limit. The stop holds
//     (across a restart too) until the next day, or week, starts, or until a looser limit has
//     taken over.
//   - What is known lives in the guard's own record (guard_record.h); what cannot be read or
//     written of it is said once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "amounts.h"
#include "calendar.h"
#include "guard_limits.h"
#include "guard_record.h"
#include "money.h"

namespace veltrix {
class PlayLedger;
}

namespace veltrix::guard {

// Why advice stopped, for the advice line.
struct Stop {
    Limit limit = Limit::DAILY_LOSS;
    std::int64_t value = 0;
    std::int64_t until = 0;
    std::string text;  // "daily loss limit of 200 reached: no advice until 00:00"
};

class Guard {
  public:
    // `record`: the guard's own file, read now. `now`: seconds since 1970 UTC.
    Guard(const Calendar& calendar, std::function<std::int64_t()> now,
          std::filesystem::path record);

    // Asks for a new value (units of loss, minutes of time; 0 is off) and writes it to the
    // record at once; returns when it applies: now, or 24 hours on. Throws std::out_of_range
    // outside 0..LIMIT_MAX.
    std::int64_t setLimit(Limit limit, std::int64_t value);
    // The limit as it stands now.
    LimitState limit(Limit limit) const;
    // What a unit is worth, said beside a loss limit in the advice line when set. Limits stay
    // in units.
    void setMoney(analysis::Money money) { money_ = std::move(money); }

    // The session being played, as its ledger now stands: what was kept of it is replaced, so
    // undo is followed. Its key is its first entered spin's time; a session with none is not
    // play. Kept in memory until save().
    void sessionPlayed(const PlayLedger& ledger);
    // The session being played goes (Open, a restore, EXIT): what it played stays, written
    // to the record now.
    void sessionEnded();
    // Writes what changed to the record, under its lock; false when it could not.
    bool save();

    // Net results and time of the day and week holding now, over every session.
    Amount dayNet() const;
    Amount weekNet() const;
    Amount dayLoss() const { return -dayNet(); }
    Amount weekLoss() const { return -weekNet(); }
    std::int64_t daySeconds() const;

    // After a spin, with the next advised stakes together coming to `nextStakes`: the stop that
    // holds advice back, if any. A new stop is kept until its end.
    std::optional<Stop> adviceStop(Amount nextStakes);
    // A "Go on" at the reality check: the day's count, this one included.
    int goOn();
    int goOnsToday() const;

    // What could not be read or written of the record, once; empty when all is well or said.
    std::string unsaidProblem();

  private:
    analysis::Money money_;
    std::vector<SessionDay> allDays() const;
    void note(const std::string& problem);
    void prune(GuardRecord& record) const;
    Stop stopOf(const HeldStop& held) const;

    const Calendar& calendar_;
    std::function<std::int64_t()> now_;
    RecordFile file_;
    GuardRecord record_;                // as last read or written, with this window's changes
    std::vector<SessionDay> liveDays_;  // the session being played, by day
    std::int64_t liveKey_ = 0;          // its first entered spin; 0 for none
    std::set<std::int64_t> goneKeys_;   // keys the live session no longer has (undo)
    bool limitsUnwritten_ = false;      // a limit set here is not yet in the file
    std::string problem_;
    std::string saidProblem_;
};

}  // namespace veltrix::guard
