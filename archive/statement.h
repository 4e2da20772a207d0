#pragma once
// The statement of the player's sessions: what veltrix-replay --history prints, as CSV for a
// spreadsheet or as Markdown for the player to read. Every figure is as if every advised bet
// was placed, beside what a fair wheel gives on those bets (analysis/play_law.h). Times are
// local, with their offset from UTC (periods.h).

#include <span>
#include <string>

#include "archive.h"
#include "periods.h"

namespace veltrix::archive {

inline constexpr std::string_view SESSIONS_CSV_HEADER =
    "session,started,ended,wheel,spins,bets,turnover,net,largest_stake,law_mean_net,law_sd,"
    "luck_z\n";
inline constexpr std::string_view PERIODS_CSV_HEADER =
    "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n";

// One row per session in the order given (the archive's: newest first), or per week or month
// (periods.h), under its header.
std::string statementCsv(std::span<const SessionHead> sessions, Period period);

// The same rows as a Markdown report: a title, the span of time it covers, the table, the
// totals and what the figures mean.
std::string statementMarkdown(std::span<const SessionHead> sessions, Period period);

}  // namespace veltrix::archive
