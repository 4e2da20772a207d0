/*
 * Times the next reality check and writes the text of its box. The clock runs from one moment,
 * `from_`, which a new session or a "Go on" sets. The due time is worked out afresh at each call,
 * so a changed interval or count of "Go on"s moves a check that is already running.
 */
#include "reality_check.h"

#include <algorithm>
#include <stdexcept>

#include "play_words.h"

namespace veltrix::guard {

RealityCheck::RealityCheck(std::function<std::int64_t()> now) : now_(std::move(now)) {}

void RealityCheck::setInterval(int minutes) {
    if (minutes != 0 && (minutes < MIN_MINUTES || minutes > MAX_MINUTES)) {
        throw std::out_of_range("a reality check every " + std::to_string(minutes) +
                                " minutes: it is 0 (off) or " + std::to_string(MIN_MINUTES) +
                                " to " + std::to_string(MAX_MINUTES));
    }
    interval_ = minutes;
}

void RealityCheck::sessionStarted(std::int64_t firstEntered) {
    // Returning early keeps `from_`, which a "Go on" may have moved past the session's first spin;
    // resetting it could make an answered check due again.
    if (firstEntered == session_) return;
    session_ = firstEntered;
    from_ = firstEntered;
}

int RealityCheck::minutesAfter(int goOnsToday) const {
    if (goOnsToday < INSISTING_GO_ONS) return interval_;
    // An interval of 60 becomes 30, while 15 halves to 7 and is raised to 10.
    return std::max(MIN_MINUTES, interval_ / 2);
}

std::int64_t RealityCheck::dueAt() const {
    // An interval of 0 must stop here: from the third "Go on", minutesAfter would turn it into 10.
    if (interval_ == 0 || session_ == 0) return 0;
    return from_ + std::int64_t{minutesAfter(goOnsToday_)} * 60;
}

bool RealityCheck::due() const {
    const std::int64_t at = dueAt();
    return at != 0 && now_() >= at;
}

void RealityCheck::goOn(int goOnsToday) {
    goOnsToday_ = goOnsToday;
    from_ = now_();
}

std::string realityCheckText(const CheckFigures& f) {
    // " (2.00 EUR)" beside an amount when a unit's value is set.
    const auto money = [&f](Amount units, bool withSign) -> std::string {
        // With no unit value set this adds nothing, and the amounts stand alone in units.
        if (!f.money.isSet()) return {};
        return " (" + std::string(withSign && units > 0 ? "+" : "") +
               analysis::moneyText(f.money, units) + ")";
    };
    const Amount cost = fairWheelCost(f.turnover);
    std::string text = "You have played this session for " + hoursMinutes(f.sessionSeconds) +
                       ".\n\nNet result: this session " + signedAmount(f.sessionNet) +
                       money(f.sessionNet, true) + ", today " + signedAmount(f.todayNet) +
                       money(f.todayNet, true) + ", this week " + signedAmount(f.weekNet) +
                       money(f.weekNet, true) + ".\nStaked this session: " + grouped(f.turnover) +
                       money(f.turnover, false) + "; a fair wheel costs " + grouped(cost) +
                       money(cost, false) + " of that on average.";
    if (f.insists) {
        text += "\n\nToday's play has lasted " + hoursMinutes(f.daySeconds) + ", and you chose " +
                "to go on " + std::to_string(f.goOnsToday) + " times today.";
    }
    text += "\n\nGo on, and the next check comes in " + std::to_string(f.nextMinutes) + " minutes.";
    return text;
}

}  // namespace veltrix::guard
