#pragma once
// The rows of the HISTORY page: the sessions as the archive lists them, or their totals by ISO
// week (Monday first) or by calendar month, in local time, newest first. A row's cells are
// texts made once, so that a table of thousands of rows paints without working out a figure.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "archive.h"
#include "periods.h"

namespace veltrix::window {

// Each session, or the totals of each week or month (archive/periods.h).
using HistoryView = archive::Period;

enum HistoryColumn { WHEN, WHEEL, DURATION, SPINS, TURNOVER, NET, LUCK_Z, HISTORY_COLUMNS };

struct HistoryRow {
    std::int64_t id = 0;                // the session's; 0 for a week or a month
    std::vector<std::size_t> sessions;  // its sessions, as indices into the list read
    std::int64_t seconds = 0;           // the time played
    analysis::PlayFigures figures;
    std::array<QString, HISTORY_COLUMNS> cells;
    // The turnover and the net in money, each session at its own unit value: "555.00 EUR" in
    // those two columns, empty elsewhere and when no session carried a value. Shown in the
    // cell's tooltip and read with it, so that the columns keep every number whole.
    std::array<QString, HISTORY_COLUMNS> money;
};

// `newestFirst`: Archive::sessions(). Periods hold the sessions that started in them.
std::vector<HistoryRow> historyRows(const std::vector<archive::SessionHead>& newestFirst,
                                    HistoryView view);

// The columns' headings, and what each holds for a screen reader.
QString historyHeading(int column);
QString historyHeadingTip(int column);

// A duration as h:mm, the hours uncapped.
QString durationText(std::int64_t seconds);
// A luck z with its sign and two decimals; a dash when there was nothing to compare.
QString luckText(const analysis::PlayFigures& figures);
// A cell's tooltip: "turnover 1110 (555.00 EUR)"; empty where it holds no money.
QString historyMoneyTip(const HistoryRow& row, int column);

}  // namespace veltrix::window
