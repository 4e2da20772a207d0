/*
 * Turns Unix times into local calendar text and sums sessions by it. periodTotals gets each
 * session's key from periodKey, lets a map gather and sort the keys, and leaves the adding up to
 * PeriodTotal::add. The sorting works because years, weeks and months are padded with zeros, so
 * text order is time order for four-digit years.
 */
#include "periods.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

namespace veltrix::archive {

namespace {

std::optional<std::tm> localTm(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    return local;
}

// In C++ the remainder of a negative number is negative or zero; this brings it into 0 to 6, so -1
// gives 6.
std::int64_t floorMod7(std::int64_t value) {
    return ((value % 7) + 7) % 7;
}

// 53 when the year starts on a Thursday, or on a Wednesday in a leap year; else 52.
std::int64_t isoWeeksIn(std::int64_t year) {
    // Counts from Sunday as 0, so 4 is a Thursday: for 2026 the sum is 2517, which leaves 4, and
    // the year has 53 weeks.
    const auto weekdayOfDec31 = [](std::int64_t y) {
        return floorMod7(y + y / 4 - y / 100 + y / 400);
    };
    return weekdayOfDec31(year) == 4 || weekdayOfDec31(year - 1) == 3 ? 53 : 52;
}

std::string isoWeekKey(const std::tm& local) {
    std::int64_t year = std::int64_t{local.tm_year} + 1900;
    const std::int64_t weekday = local.tm_wday == 0 ? 7 : local.tm_wday;  // Monday 1 .. Sunday 7
    // Week 0 belongs to the year before: Friday 1 January 2027 gives (1 - 5 + 10) / 7 = 0 and
    // becomes 2026-W53. At the other end, Tuesday 31 December 2024 gives 53 in a year of 52 weeks
    // and becomes 2025-W01.
    std::int64_t week = (local.tm_yday + 1 - weekday + 10) / 7;
    if (week < 1) {
        --year;
        week = isoWeeksIn(year);
    } else if (week > isoWeeksIn(year)) {
        ++year;
        week = 1;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-W%02lld", static_cast<long long>(year),
                  static_cast<long long>(week));
    return text;
}

std::string monthKey(const std::tm& local) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d", static_cast<long long>(local.tm_year) + 1900,
                  local.tm_mon + 1);
    return text;
}

}  // namespace

std::string isoLocalTime(std::int64_t unixSeconds) {
    const std::optional<std::tm> local = localTm(unixSeconds);
    if (!local) return {};
    const long offset = local->tm_gmtoff;
    // The sign is printed apart, so the parts are taken from the absolute value: -12600 seconds is
    // 210 minutes, written -03:30.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  static_cast<long long>(local->tm_year) + 1900, local->tm_mon + 1, local->tm_mday,
                  local->tm_hour, local->tm_min, local->tm_sec, offset < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text;
}

std::string periodKey(Period period, std::int64_t unixSeconds) {
    if (period == Period::SESSIONS) return {};
    const std::optional<std::tm> local = localTm(unixSeconds);
    if (!local) return {};
    return period == Period::WEEKS ? isoWeekKey(*local) : monthKey(*local);
}

std::vector<PeriodTotal> periodTotals(std::span<const SessionHead> sessions, Period period) {
    std::vector<PeriodTotal> totals;
    if (period == Period::SESSIONS) return totals;
    std::map<std::string, PeriodTotal> byKey;
    for (const SessionHead& head : sessions) {
        const std::string key = periodKey(period, head.started);
        PeriodTotal& total = byKey[key];
        total.key = key;
        total.add(head);
    }
    // Walked backwards for newest first. Sessions whose start has no local time share the empty
    // key, which sorts lowest and so comes last.
    for (auto it = byKey.rbegin(); it != byKey.rend(); ++it) totals.push_back(it->second);
    return totals;
}

// Does not check the key: the caller must pass sessions of one period.
void PeriodTotal::add(const SessionHead& head) {
    figures += head.figures;
    // Counted here, not taken from the figures: a session is one whatever it holds.
    figures.sessions -= head.figures.sessions;
    ++figures.sessions;
    turnoverMoney.add(head.money, head.figures.turnover);
    netMoney.add(head.money, head.figures.net);
}

}  // namespace veltrix::archive
