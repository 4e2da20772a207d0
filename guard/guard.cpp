/*
 * Adds up the player's entered spins by local day, holds the totals against the loss and time
 * limits, and stops advice once one is reached. sessionPlayed rebuilds the days of the live
 * session, allDays joins them to the recorded ones, and adviceStop turns a limit reached into a
 * held stop. These work in memory; setLimit, save and sessionEnded write the file. As other
 * windows write it too, each write takes the lock, reads the file afresh and merges before it
 * stores.
 */
#include "guard.h"

#include <algorithm>

#include "play_ledger.h"
#include "play_words.h"

namespace veltrix::guard {

namespace {

constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;
// The record keeps eight days back: the week holding now starts at most six days ago, and a
// day of a change of clock may be longer than 24 hours.
constexpr std::int64_t KEPT_SECONDS = 8 * DAY_SECONDS;

}  // namespace

Guard::Guard(const Calendar& calendar, std::function<std::int64_t()> now,
             std::filesystem::path record)
    : calendar_(calendar), now_(std::move(now)), file_(std::move(record)) {
    const auto held = file_.lock();
    RecordReading reading = file_.read();
    record_ = std::move(reading.record);
    note(reading.problem);
}

void Guard::note(const std::string& problem) {
    // The first problem is kept and later ones are dropped.
    if (problem_.empty()) problem_ = problem;
}

std::string Guard::unsaidProblem() {
    if (problem_.empty() || problem_ == saidProblem_) return {};
    saidProblem_ = problem_;
    return problem_;
}

// Returns the moment from which the value applies: now, or pendingFrom when askLimit left the
// change pending.
std::int64_t Guard::setLimit(Limit limit, std::int64_t value) {
    const std::int64_t now = now_();
    const auto held = file_.lock();
    // Another window may have set a limit since: its change and this one both hold.
    RecordReading reading = file_.read();
    note(reading.problem);
    GuardRecord base = reading.whole ? reading.record : stricterRecord(reading.record, record_);
    // Limits whose last write failed stand in memory alone; without this merge the file's older
    // ones would replace them.
    if (limitsUnwritten_) base.limits = stricterRecord(base, record_).limits;
    record_.limits = base.limits;
    LimitState& state = record_.limit(limit);
    state = askLimit(state, value, now);
    const std::int64_t applies = state.pending ? state.pendingFrom : now;
    base.limits = record_.limits;
    base.stops = record_.stops;
    const std::string failed = file_.write(base);
    limitsUnwritten_ = !failed.empty();
    if (!failed.empty()) note("The guard's record could not be written: " + failed);
    return applies;
}

LimitState Guard::limit(Limit limit) const {
    return settled(record_.limit(limit), now_());
}

// Starts over from the whole ledger at each call, so a spin taken back leaves no trace in the
// totals. The time of the first entered spin names the session, and 0 means there is none.
void Guard::sessionPlayed(const PlayLedger& ledger) {
    const std::int64_t key = ledger.firstEntered();
    if (key != liveKey_) {
        // Days already saved under the old key must stop counting, and the next save removes them
        // from the file. If the key goes from 100 to 0 and back to 100, as when a first spin is
        // undone and redone, 100 is put in here and taken out again below.
        if (liveKey_ != 0) goneKeys_.insert(liveKey_);
        goneKeys_.erase(key);
        liveKey_ = key;
    }
    liveDays_.clear();
    if (key == 0) return;
    // Entered spins are few: a look-up of the calendar only when a spin leaves the day before.
    std::int64_t dayFrom = 0, dayTo = 0;
    // From the first entered spin: the spins an Open read before it are none of the player's.
    const std::vector<PlayEntry>& entries = ledger.entries();
    for (std::size_t i = ledger.firstEnteredIndex(); i < entries.size(); ++i) {
        const PlayEntry& entry = entries[i];
        if (entry.source != SpinSource::ENTERED) continue;
        // dayFrom and dayTo bound the day at the back of liveDays_, its end excluded. A time
        // before dayFrom also leaves it, so entries need not be in order of time.
        if (liveDays_.empty() || entry.time < dayFrom || entry.time >= dayTo) {
            dayFrom = calendar_.dayStart(entry.time);
            dayTo = calendar_.nextDayStart(entry.time);
            const auto same = std::find_if(liveDays_.begin(), liveDays_.end(),
                                           [&](const SessionDay& d) { return d.day == dayFrom; });
            if (same == liveDays_.end()) {
                liveDays_.push_back({key, dayFrom, 0, entry.time, entry.time});
            } else {
                // With days A, B, C and a spin back in A, the order becomes B, C, A, and back()
                // below is A.
                std::rotate(same, same + 1, liveDays_.end());  // the day being filled goes last
            }
        }
        SessionDay& day = liveDays_.back();
        day.net = addAmount(day.net, entry.net());
        day.first = std::min(day.first, entry.time);
        day.last = std::max(day.last, entry.time);
    }
}

void Guard::sessionEnded() {
    // Written now: the next save starts from the file, which must hold this session.
    save();
    // Done while liveKey_ still names the session: allDays then replaces the copy that save has
    // just put in record_ instead of counting it twice.
    record_.days = allDays();
    liveDays_.clear();
    // With the key at 0, the next sessionPlayed does not put the ended session among goneKeys_,
    // and its days go on counting.
    liveKey_ = 0;
}

std::vector<SessionDay> Guard::allDays() const {
    std::vector<SessionDay> days;
    for (const SessionDay& day : record_.days) {
        // The record may hold the live session as it stood at the last save; liveDays_ is newer
        // and takes its place.
        if (day.session == liveKey_ || goneKeys_.count(day.session) != 0) continue;
        days.push_back(day);
    }
    days.insert(days.end(), liveDays_.begin(), liveDays_.end());
    return days;
}

void Guard::prune(GuardRecord& record) const {
    const std::int64_t now = now_();
    std::erase_if(record.days, [&](const SessionDay& d) { return d.day + KEPT_SECONDS < now; });
    // The limits are settled before the stops are looked at, because the test below compares each
    // stop with the limit in force.
    for (const Limit limit : LIMITS) record.limit(limit) = settled(record.limit(limit), now);
    std::erase_if(record.stops, [&](const HeldStop& s) {
        return s.until <= now || stricterValue(s.value, record.limit(s.limit).inForce);
    });
}

bool Guard::save() {
    const auto held = file_.lock();
    RecordReading reading = file_.read();
    note(reading.problem);
    // The file holds every window's sessions and limits; a damaged one gives way to the
    // stricter of it and what this window knew.
    GuardRecord next = reading.whole ? reading.record : stricterRecord(reading.record, record_);
    if (limitsUnwritten_) next.limits = stricterRecord(next, record_).limits;
    // The file's copy of the live session goes before its fresh days are added, so repeated saves
    // do not pile up.
    std::erase_if(next.days, [&](const SessionDay& d) {
        return d.session == liveKey_ || goneKeys_.count(d.session) != 0;
    });
    next.days.insert(next.days.end(), liveDays_.begin(), liveDays_.end());
    for (const HeldStop& stop : record_.stops) {
        if (std::find(next.stops.begin(), next.stops.end(), stop) == next.stops.end())
            next.stops.push_back(stop);
    }
    // The later day wins, and on the same day the larger count. The two are not added, since this
    // window's count may already include the file's: 2 in the file and 3 here give 3.
    if (record_.goOnDay > next.goOnDay ||
        (record_.goOnDay == next.goOnDay && record_.goOns > next.goOns)) {
        next.goOnDay = record_.goOnDay;
        next.goOns = record_.goOns;
    }
    prune(next);
    const std::string failed = file_.write(next);
    // Taken over even when the write failed, so this window goes on with the merged record and the
    // next save tries again.
    record_ = std::move(next);
    if (!failed.empty()) {
        note("The guard's record could not be written: " + failed);
        return false;
    }
    limitsUnwritten_ = false;
    return true;
}

Amount Guard::dayNet() const {
    const std::int64_t today = calendar_.dayStart(now_());
    Amount net = 0;
    for (const SessionDay& day : allDays()) {
        if (day.day == today) net = addAmount(net, day.net);
    }
    return net;
}

Amount Guard::weekNet() const {
    const std::int64_t now = now_();
    const std::int64_t from = calendar_.weekStart(now);
    const std::int64_t to = calendar_.nextWeekStart(now);
    Amount net = 0;
    for (const SessionDay& day : allDays()) {
        if (day.day >= from && day.day < to) net = addAmount(net, day.net);
    }
    return net;
}

std::int64_t Guard::daySeconds() const {
    const std::int64_t now = now_();
    const std::int64_t today = calendar_.dayStart(now);
    std::int64_t seconds = 0;
    for (const SessionDay& day : allDays()) {
        if (day.day != today) continue;
        // The live session runs on to the present, another one ends at its last spin. With spins
        // at 10:00 and 10:20 and the clock at 10:30, that is 30 minutes if live, else 20. The max
        // keeps the last spin as the end if the clock stands before it.
        const std::int64_t end = day.session == liveKey_ ? std::max(day.last, now) : day.last;
        seconds += end - day.first;
    }
    return seconds;
}

Stop Guard::stopOf(const HeldStop& held) const {
    const std::int64_t now = now_();
    // A stop that ends at the coming midnight is told by the hour alone; a weekly one gets this
    // short form too on a Sunday.
    const std::string when = held.until == calendar_.nextDayStart(now)
                                 ? calendar_.timeOfDay(held.until)
                                 : calendar_.dayAndTime(held.until);
    const std::string money = held.limit != Limit::DAILY_TIME && money_.isSet()
                                  ? " (" + analysis::moneyText(money_, held.value) + ")"
                                  : std::string();
    return {held.limit, held.value, held.until,
            limitName(held.limit) + " of " + limitValueText(held.limit, held.value) + money +
                " reached: no advice until " + when};
}

// Looks at what the next stakes could lose, not just at what is lost. A stop once held stays
// though a later win brings the loss back under the limit; it goes when its time is over or a
// looser limit is in force.
std::optional<Stop> Guard::adviceStop(Amount nextStakes) {
    const std::int64_t now = now_();
    // A stop ends with its day or week, or once a looser limit took over.
    std::erase_if(record_.stops, [&](const HeldStop& s) {
        return s.until <= now || stricterValue(s.value, limit(s.limit).inForce);
    });
    const auto passes = [&](Limit which, Amount loss) {
        const std::int64_t value = limit(which).inForce;
        // A limit of 0 is off.
        if (value == 0) return false;
        // loss + nextStakes > value, without overflow: stakes are never negative.
        return loss >= value || std::max<Amount>(nextStakes, 0) > value - loss;
    };
    const auto hold = [&](Limit which, std::int64_t until) {
        const HeldStop stop{which, limit(which).inForce, until};
        // The same limit is found reached again at each call, so an equal stop is not added twice.
        if (std::find(record_.stops.begin(), record_.stops.end(), stop) == record_.stops.end())
            record_.stops.push_back(stop);
    };
    if (passes(Limit::DAILY_LOSS, dayLoss())) hold(Limit::DAILY_LOSS, calendar_.nextDayStart(now));
    if (passes(Limit::WEEKLY_LOSS, weekLoss()))
        hold(Limit::WEEKLY_LOSS, calendar_.nextWeekStart(now));
    const std::int64_t minutes = limit(Limit::DAILY_TIME).inForce;
    if (minutes != 0 && daySeconds() >= minutes * 60)
        hold(Limit::DAILY_TIME, calendar_.nextDayStart(now));
    if (record_.stops.empty()) return std::nullopt;
    // The one that holds longest is the one to tell.
    const auto longest =
        std::max_element(record_.stops.begin(), record_.stops.end(),
                         [](const HeldStop& a, const HeldStop& b) { return a.until < b.until; });
    // With a daily stop until Wednesday 00:00 and a weekly one until Monday, the weekly one is
    // told.
    return stopOf(*longest);
}

int Guard::goOn() {
    const std::int64_t today = calendar_.dayStart(now_());
    if (record_.goOnDay != today) {
        record_.goOnDay = today;
        record_.goOns = 0;
    }
    return ++record_.goOns;
}

int Guard::goOnsToday() const {
    // A count left from an earlier day reads as 0 here; goOn is what resets it.
    return record_.goOnDay == calendar_.dayStart(now_()) ? record_.goOns : 0;
}

}  // namespace veltrix::guard
