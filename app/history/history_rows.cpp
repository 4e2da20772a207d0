/*
 * Turns archived sessions into table rows with their texts already formatted. historyRows() either
 * makes one row per session or gathers the sessions under a period key, adding up time, figures
 * and money before any text is written. Both branches end in the same two cell writers, so a
 * session and a period are formatted alike. The order of HistoryColumn ties the cells to the
 * headings and tips.
 */
#include "history/history_rows.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <map>
#include <string>

#include "controls/fitted_text.h"
#include "controls/qt_strings.h"

namespace veltrix::window {

namespace {

// Translated in the page's own context, so these free functions find their texts beside those of
// HistoryPage.
QString words(const char* text) {
    return QCoreApplication::translate("HistoryPage", text);
}

QDateTime localTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
}

std::int64_t playedSeconds(const archive::SessionHead& head) {
    // A session whose end lies before its start counts as 0 seconds, so it cannot lower the total
    // of its period.
    return std::max<std::int64_t>(0, head.ended - head.started);
}

void writeMoneyCells(HistoryRow& row, const analysis::MoneyTotal& turnover,
                     const analysis::MoneyTotal& net) {
    row.money[TURNOVER] = utf8(turnover.text());
    row.money[NET] = utf8(net.text());
}

// Reads row.seconds and row.figures, so it must run after they are final: for a period, once the
// last session has been added.
void writeFigureCells(HistoryRow& row) {
    row.cells[DURATION] = durationText(row.seconds);
    row.cells[SPINS] = numberText(row.figures.enteredSpins);
    row.cells[TURNOVER] = numberText(row.figures.turnover);
    row.cells[NET] = numberText(row.figures.net);
    row.cells[LUCK_Z] = luckText(row.figures);
}

}  // namespace

QString durationText(std::int64_t seconds) {
    // Whole minutes, rounded down: 3725 seconds are 62 minutes, shown as "1:02", and 59 seconds
    // give "0:00".
    const std::int64_t minutes = std::max<std::int64_t>(0, seconds) / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString luckText(const analysis::PlayFigures& figures) {
    const std::optional<double> z = figures.luckZ();
    if (!z) return QStringLiteral("-");
    // Only the plus has to be added, as number() writes a minus itself: 1.5 becomes "+1.50" and
    // -0.25 stays "-0.25".
    return (*z >= 0 ? QStringLiteral("+") : QString()) + QString::number(*z, 'f', 2);
}

std::vector<HistoryRow> historyRows(const std::vector<archive::SessionHead>& newestFirst,
                                    HistoryView view) {
    std::vector<HistoryRow> rows;
    if (view == HistoryView::SESSIONS) {
        rows.reserve(newestFirst.size());
        for (std::size_t i = 0; i < newestFirst.size(); ++i) {
            const archive::SessionHead& head = newestFirst[i];
            HistoryRow row;
            row.id = head.id;
            row.sessions = {i};
            row.seconds = playedSeconds(head);
            row.figures = head.figures;
            row.cells[WHEN] = localTime(head.started).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            row.cells[WHEEL] = utf8(head.wheel);
            writeFigureCells(row);
            // A total of one session, so that its money text is made the same way as a period's.
            archive::PeriodTotal total;
            total.add(head);
            writeMoneyCells(row, total.turnoverMoney, total.netMoney);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Newest first whatever order the sessions come in: keys sort as their periods do.
    std::map<std::string, HistoryRow, std::greater<>> periods;
    std::map<std::string, archive::PeriodTotal> money;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const archive::SessionHead& head = newestFirst[i];
        const std::string key = archive::periodKey(view, head.started);
        money[key].add(head);
        // The first session of a period creates its row here; the id is never set and stays 0,
        // which tells the page that the row is not a session.
        HistoryRow& row = periods[key];
        // An empty key is less than any other, so under the descending order the "unknown" row
        // comes last.
        row.cells[WHEN] = key.empty() ? words("unknown") : utf8(key);
        row.sessions.push_back(i);
        row.seconds += playedSeconds(head);
        row.figures += head.figures;
    }
    rows.reserve(periods.size());
    // Formatting waits for this second loop because the totals are complete only now. The money
    // map was filled with the same keys, so each lookup finds its period.
    for (auto& [key, row] : periods) {
        const auto count = static_cast<qsizetype>(row.sessions.size());
        row.cells[WHEEL] = count == 1 ? words("1 session") : words("%1 sessions").arg(count);
        writeFigureCells(row);
        writeMoneyCells(row, money[key].turnoverMoney, money[key].netMoney);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString historyMoneyTip(const HistoryRow& row, int column) {
    const QString& money = row.money[static_cast<std::size_t>(column)];
    if (money.isEmpty()) return {};
    return historyHeading(column) + QLatin1Char(' ') + row.cells[static_cast<std::size_t>(column)] +
           QStringLiteral(" (") + money + QLatin1Char(')');
}

QString historyHeading(int column) {
    // One entry per column in the order of HistoryColumn, as in the tips below. The index is used
    // unchecked: callers pass 0 to HISTORY_COLUMNS - 1.
    static const char* const HEADINGS[HISTORY_COLUMNS] = {"when",     "wheel", "time",  "spins",
                                                          "turnover", "net",   "luck z"};
    return words(HEADINGS[column]);
}

QString historyHeadingTip(int column) {
    static const char* const TIPS[HISTORY_COLUMNS] = {
        "When the session started, in local time; or the ISO week (Monday first) or the month",
        "The wheel the session was played on; or how many sessions the period holds",
        "The time played, hours:minutes",
        "The spins entered at the table (drawn and opened spins are not counted)",
        "The sum of every advised stake, as if each was placed",
        "The net result of the advised bets, as if each was placed",
        "How far the net result lies from what a fair wheel gives, in standard deviations"};
    return words(TIPS[column]);
}

}  // namespace veltrix::window
