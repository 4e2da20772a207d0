#pragma once
// The player's sessions gathered by the week or the month they started in, in the player's own
// local time: a statement reads "the week of 14 December" as the player lived it, whatever
// the offset from UTC was that night.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive.h"
#include "money.h"

namespace veltrix::archive {

enum class Period { SESSIONS, WEEKS, MONTHS };

// "2026-12-18T21:14:05+01:00": the local time of `unixSeconds` with its offset from UTC, as
// the TZ of the process says (daylight saving time included). Empty for a time the C library
// cannot place (years past its range).
std::string isoLocalTime(std::int64_t unixSeconds);

// The key of the period holding `unixSeconds`, in local time: the ISO week "2026-W51" (weeks
// start on Monday; week 1 holds the year's first Thursday, so 1 January may belong to the
// week-year before) or the month "2026-12". Keys of one kind sort as their periods do. Empty
// for SESSIONS, and for a time the C library cannot place.
std::string periodKey(Period period, std::int64_t unixSeconds);

struct PeriodTotal {
    std::string key;                // periodKey of its sessions' starts
    analysis::PlayFigures figures;  // summed; figures.sessions counts the sessions
    // The turnover and the net in money, each session at its own unit value.
    analysis::MoneyTotal turnoverMoney;
    analysis::MoneyTotal netMoney;

    void add(const SessionHead& head);
};

// The totals of `sessions` per week or month (by each session's start), newest first. Empty
// for SESSIONS: each session is its own row.
std::vector<PeriodTotal> periodTotals(std::span<const SessionHead> sessions, Period period);

}  // namespace veltrix::archive
