#pragma once
// Local time without the standard library's time zones (GCC 12 has none): the starts of days
// and weeks, and the words the player reads. A test passes a calendar of its own, or sets TZ
// for localCalendar(), to cross midnight, a Monday or a change of daylight saving time.

#include <cstdint>
#include <string>

namespace veltrix::guard {

class Calendar {
  public:
    virtual ~Calendar() = default;
    // The start of the local day holding `t` (seconds since 1970 UTC), and of the day after: a
    // day of a change of daylight saving time lasts 23 or 25 hours.
    virtual std::int64_t dayStart(std::int64_t t) const = 0;
    virtual std::int64_t nextDayStart(std::int64_t t) const = 0;
    // Monday 00:00 of the week holding `t`, and of the week after.
    virtual std::int64_t weekStart(std::int64_t t) const = 0;
    virtual std::int64_t nextWeekStart(std::int64_t t) const = 0;
    // "Sat 19 Dec 21:14" and "00:00", in local time, in English whatever the locale.
    virtual std::string dayAndTime(std::int64_t t) const = 0;
    virtual std::string timeOfDay(std::int64_t t) const = 0;
};

// The process's local time, as TZ says, through localtime_r and mktime.
const Calendar& localCalendar();

}  // namespace veltrix::guard
