#pragma once
// When the reality check comes, and what its box says. No Qt; the clocks are passed in.
//
// The check comes `interval` minutes (10 to 120; 0 for never) after the session's first
// entered spin or the last check. After the third "Go on" of a day, and each one after it, the
// next check comes after half the interval, never under 10 minutes, and the box also says how
// long the day's play has lasted: a box clicked away again and again asks more often.

#include <cstdint>
#include <functional>
#include <string>

#include "amounts.h"
#include "money.h"

namespace veltrix::guard {

class RealityCheck {
  public:
    static constexpr int MIN_MINUTES = 10;
    static constexpr int MAX_MINUTES = 120;
    static constexpr int DEFAULT_MINUTES = 60;
    static constexpr int INSISTING_GO_ONS = 3;

    // `now`: seconds since 1970 UTC.
    explicit RealityCheck(std::function<std::int64_t()> now);

    // 0 for never, else MIN_MINUTES..MAX_MINUTES; throws std::out_of_range otherwise.
    void setInterval(int minutes);
    int interval() const { return interval_; }
    // The session's first entered spin (0: none yet, nothing is due). A new one starts the
    // clock again; the same one, after undo or a restore, keeps it.
    void sessionStarted(std::int64_t firstEntered);
    bool due() const;
    // When it is due next; 0 when never.
    std::int64_t dueAt() const;
    // "Go on", with the day's "Go on"s counting this one (the guard keeps them across
    // sessions): the clock starts again, sooner from the third on.
    void goOn(int goOnsToday);
    // The day's "Go on"s so far, as the guard kept them (a new window of the same day).
    void setGoOnsToday(int goOnsToday) { goOnsToday_ = goOnsToday; }
    // True when the box must also say how long the day's play has lasted.
    bool insists() const { return goOnsToday_ >= INSISTING_GO_ONS; }
    // The minutes to the next check after `goOnsToday` "Go on"s.
    int minutesAfter(int goOnsToday) const;

  private:
    std::function<std::int64_t()> now_;
    int interval_ = DEFAULT_MINUTES;
    std::int64_t session_ = 0;
    std::int64_t from_ = 0;  // the first entered spin or the last "Go on"
    int goOnsToday_ = 0;
};

// The box ignores keys for its first second, so that an Enter typed for a spin as it appears
// does not answer it. `nowMs`: a steady clock in milliseconds.
class KeyGrace {
  public:
    static constexpr std::int64_t GRACE_MS = 1000;
    explicit KeyGrace(std::function<std::int64_t()> nowMs) : nowMs_(std::move(nowMs)) {}
    void opened() { openedAt_ = nowMs_(); }
    bool acceptsKeys() const { return nowMs_() - openedAt_ >= GRACE_MS; }

  private:
    std::function<std::int64_t()> nowMs_;
    std::int64_t openedAt_ = 0;
};

// What the box says.
struct CheckFigures {
    std::int64_t sessionSeconds = 0;
    Amount sessionNet = 0;
    Amount todayNet = 0;
    Amount weekNet = 0;
    Amount turnover = 0;
    std::int64_t daySeconds = 0;
    int goOnsToday = 0;   // before this box
    int nextMinutes = 0;  // to the next check if the player goes on
    bool insists = false;
    analysis::Money money;  // what a unit is worth, shown beside each amount when set
};
std::string realityCheckText(const CheckFigures& figures);

}  // namespace veltrix::guard
