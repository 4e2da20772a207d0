/*
 * Turns a moment in seconds since 1970 into the starts of its local day and week, and into words
 * for the player. Each boundary is found by breaking the moment down with localtime_r, moving the
 * date by whole days and letting mktime turn it back into seconds. The calendar object holds no
 * state of its own.
 */
#include "calendar.h"

#include <cstdio>
#include <ctime>

namespace veltrix::guard {

namespace {

std::tm localTm(std::int64_t t) {
    const auto time = static_cast<std::time_t>(t);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) local = {};
    return local;
}

// Midnight of the local day `days` after the one of `local`: mktime finds the offset of that
// moment itself (tm_isdst = -1), so a day of 23 or 25 hours ends where the clock says 00:00.
std::int64_t midnight(std::tm local, int days) {
    // mktime brings a day outside its month back into range: 31 January plus 1 becomes 1 February.
    local.tm_mday += days;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

int daysSinceMonday(const std::tm& local) {
    // tm_wday counts from Sunday as 0, so Sunday gives (0 + 6) % 7 = 6 and Monday 7 % 7 = 0.
    return (local.tm_wday + 6) % 7;
}

class LocalCalendar final : public Calendar {
  public:
    std::int64_t dayStart(std::int64_t t) const override { return midnight(localTm(t), 0); }
    std::int64_t nextDayStart(std::int64_t t) const override { return midnight(localTm(t), 1); }
    std::int64_t weekStart(std::int64_t t) const override {
        const std::tm local = localTm(t);
        return midnight(local, -daysSinceMonday(local));
    }
    std::int64_t nextWeekStart(std::int64_t t) const override {
        const std::tm local = localTm(t);
        // On a Sunday this moves 7 - 6 = 1 day ahead, on a Monday the full 7.
        return midnight(local, 7 - daysSinceMonday(local));
    }
    std::string dayAndTime(std::int64_t t) const override {
        static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const std::tm local = localTm(t);
        char text[48];
        // The double remainder keeps a negative index inside the array: -1 gives (-1 + 7) % 7 = 6.
        std::snprintf(text, sizeof text, "%s %d %s %02d:%02d", DAYS[(local.tm_wday % 7 + 7) % 7],
                      local.tm_mday, MONTHS[(local.tm_mon % 12 + 12) % 12], local.tm_hour,
                      local.tm_min);
        return text;
    }
    std::string timeOfDay(std::int64_t t) const override {
        const std::tm local = localTm(t);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
        return text;
    }
};

}  // namespace

const Calendar& localCalendar() {
    static const LocalCalendar calendar;
    return calendar;
}

}  // namespace veltrix::guard
