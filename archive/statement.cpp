/*
 * Turns a list of archived sessions into a statement, as CSV or as a Markdown report. Both forms
 * take their column names from headerLine() and their rows from rowsOf(), which builds text cells
 * per session or per period. The header constants, the cell builders and the Markdown total row
 * must agree on the column order. The money columns come last, and carriesMoney() decides on them
 * for the whole list. The Markdown report adds a total row and a paragraph in words, both from one
 * sum over the sessions.
 */
#include "statement.h"

#include <algorithm>
#include <vector>

#include "figure_text.h"

namespace veltrix::archive {

namespace {

using analysis::fixedText;
using analysis::PlayFigures;
using analysis::wholeText;
using Cells = std::vector<std::string>;

constexpr int DECIMALS = 4;

// RFC 4180: a field holding a comma, a quote or a line end is quoted, its quotes doubled.
std::string csvField(const std::string& text) {
    // The text 5", left comes out as "5"", left"; a text with none of these characters goes out
    // unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A label in a Markdown cell: its punctuation shown as itself, its line ends as blanks, so no
// label can end the row or open a link.
std::string markdownText(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\t') {
            shown += ' ';
            continue;
        }
        // The backslash is in the list too, or one in the label would cancel the escape after it:
        // a|b becomes a\|b, and a\|b becomes a\\\|b.
        if (std::string_view("\\`*_[]<>|#").find(c) != std::string_view::npos) shown += '\\';
        shown += c;
    }
    return shown;
}

// law_mean_net, law_sd, luck_z: luck_z empty when the law's sd is 0 (no counted bet).
void appendLaw(Cells& cells, const PlayFigures& figures) {
    cells.push_back(fixedText(figures.lawMeanNet, DECIMALS));
    cells.push_back(fixedText(figures.lawSd(), DECIMALS));
    // An empty cell is pushed rather than none, so that the money columns after it keep their
    // place.
    const std::optional<double> z = figures.luckZ();
    cells.push_back(z ? fixedText(*z, DECIMALS) : std::string());
}

// The money columns, when the statement has them: turnover_money, net_money, currency; empty
// for a row that carries no unit value.
constexpr std::string_view MONEY_CSV_COLUMNS = ",turnover_money,net_money,currency";

// One session with a unit value is enough to give the whole statement its money columns; the
// header, the rows and the total row ask with the same list, so they agree.
bool carriesMoney(std::span<const SessionHead> sessions) {
    return std::any_of(sessions.begin(), sessions.end(),
                       [](const SessionHead& head) { return head.money.isSet(); });
}

void appendMoney(Cells& cells, const PeriodTotal& total) {
    cells.push_back(total.turnoverMoney.decimalText());
    cells.push_back(total.netMoney.decimalText());
    cells.push_back(total.turnoverMoney.isSet() ? total.turnoverMoney.currency() : std::string());
}

PeriodTotal totalOf(std::span<const SessionHead> sessions) {
    PeriodTotal total;
    for (const SessionHead& head : sessions) total.add(head);
    return total;
}

// Nine cells and the three of appendLaw(), in the header's order. The wheel is the only free text,
// so it alone is escaped, by the rule of the form asked for.
Cells sessionCells(const SessionHead& head, bool markdown) {
    const PlayFigures& figures = head.figures;
    Cells cells{wholeText(head.id),
                isoLocalTime(head.started),
                isoLocalTime(head.ended),
                markdown ? markdownText(head.wheel) : csvField(head.wheel),
                wholeText(figures.enteredSpins),
                wholeText(figures.bets),
                wholeText(figures.turnover),
                wholeText(figures.net),
                wholeText(figures.largestStake)};
    appendLaw(cells, figures);
    return cells;
}

// The key goes in as given, with no escaping, which lets the Markdown total row pass "**total**"
// and keep its bold.
Cells periodCells(const std::string& key, const PlayFigures& figures) {
    Cells cells{key,
                wholeText(figures.sessions),
                wholeText(figures.enteredSpins),
                wholeText(figures.bets),
                wholeText(figures.turnover),
                wholeText(figures.net)};
    appendLaw(cells, figures);
    return cells;
}

// The rows of the statement, each as cells, under the header's names.
std::vector<Cells> rowsOf(std::span<const SessionHead> sessions, Period period, bool markdown) {
    const bool money = carriesMoney(sessions);
    std::vector<Cells> rows;
    if (period == Period::SESSIONS) {
        // Sessions keep the order of the list, so the caller must hand them over newest first for
        // the words of periodWords() to hold.
        for (const SessionHead& head : sessions) {
            rows.push_back(sessionCells(head, markdown));
            if (money) appendMoney(rows.back(), totalOf(std::span(&head, 1)));
        }
    } else {
        for (const PeriodTotal& total : periodTotals(sessions, period)) {
            rows.push_back(periodCells(total.key, total.figures));
            if (money) appendMoney(rows.back(), total);
        }
    }
    return rows;
}

// The header's line, its money columns added when a session carries a unit value.
std::string headerLine(std::span<const SessionHead> sessions, Period period) {
    std::string header(period == Period::SESSIONS ? SESSIONS_CSV_HEADER : PERIODS_CSV_HEADER);
    // The columns go in before the single line end that closes the header: in "net,luck_z\n", of
    // 11 characters, at index 10, giving "net,luck_z,turnover_money,net_money,currency\n".
    if (carriesMoney(sessions)) header.insert(header.size() - 1, MONEY_CSV_COLUMNS);
    return header;
}

Cells headerNames(std::span<const SessionHead> sessions, Period period) {
    const std::string line = headerLine(sessions, period);
    // A view into line, which must therefore stay alive through the loop; the names are copies.
    std::string_view header = line;
    header.remove_suffix(1);  // its line end
    Cells names;
    while (true) {
        const std::size_t comma = header.find(',');
        names.emplace_back(header.substr(0, comma));
        // Leaves before npos + 1 wraps to 0, which would remove nothing and repeat the last name
        // for ever.
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    return names;
}

// A Markdown row; an empty cell shows as "-", a figure that does not apply.
void appendMarkdownRow(std::string& text, const Cells& cells) {
    text += '|';
    for (const std::string& cell : cells) text += " " + (cell.empty() ? "-" : cell) + " |";
    text += '\n';
}

std::string periodWords(Period period) {
    switch (period) {
        case Period::SESSIONS:
            return "one row per session, newest first";
        case Period::WEEKS:
            return "one row per week (ISO weeks, Monday first, by each session's start), newest "
                   "first";
        case Period::MONTHS:
            return "one row per month (by each session's start), newest first";
    }
    return {};
}

// The span of time the sessions cover, from the earliest start to the latest end.
std::string spanWords(std::span<const SessionHead> sessions) {
    // Needs at least one session; statementMarkdown() returns before this call for an empty list.
    std::int64_t earliest = sessions.front().started;
    std::int64_t latest = sessions.front().ended;
    for (const SessionHead& head : sessions) {
        earliest = std::min(earliest, head.started);
        latest = std::max(latest, head.ended);
    }
    return "from " + isoLocalTime(earliest) + " to " + isoLocalTime(latest);
}

// " (20.50 EUR)" beside a figure in units, when the sessions carry a unit value.
std::string moneyBeside(const analysis::MoneyTotal& money) {
    return money.isSet() ? " (" + money.text() + ")" : std::string();
}

std::string totalsWords(const PeriodTotal& sum) {
    const PlayFigures& total = sum.figures;
    std::string text =
        wholeText(total.sessions) + (total.sessions == 1 ? " session, " : " sessions, ") +
        wholeText(total.enteredSpins) + " spins entered, " + wholeText(total.bets) +
        " bets counted, turnover " + wholeText(total.turnover) + moneyBeside(sum.turnoverMoney) +
        ", net " + wholeText(total.net) + moneyBeside(sum.netMoney) + ", largest stake " +
        wholeText(total.largestStake) + ".";
    if (sum.turnoverMoney.isMixed())
        text +=
            " The money is summed at each session's own unit value; \"mixed\": the sessions "
            "differ in currency, or some carry no unit value.";
    const std::optional<double> z = total.luckZ();
    // Returns before the sentence on the law, whose z does not exist without a counted bet.
    if (!z) return text + " No bet was counted, so there is nothing to set beside the law.";
    // For a mean of -3 and an sd of 10 the band runs from -3 - 19.6 = -22.60 to -3 + 19.6 = 16.60.
    const double sd = total.lawSd();
    text += " A fair wheel gives a mean net of " + fixedText(total.lawMeanNet, 2) +
            " on these bets, with a standard deviation of " + fixedText(sd, 2) + "; the net lies " +
            fixedText(*z, 2) +
            " sd from that mean. About 95 % of fair results lie within the ±1.96 sd band, from " +
            fixedText(total.lawMeanNet - 1.96 * sd, 2) + " to " +
            fixedText(total.lawMeanNet + 1.96 * sd, 2) + ".";
    return text;
}

// The 1/37 in the text: of 37 pockets an even-money bet wins on 18 and loses on 19, so its mean is
// (18 - 19) / 37 of the stake.
constexpr std::string_view MEANING =
    "## What the figures mean\n\n"
    "- Every figure is as if every advised bet was placed: VELTRIX does not know what was "
    "really staked.\n"
    "- The law's mean (law_mean_net) is what a fair wheel gives on those bets: each even-money "
    "bet loses 1/37 of its stake on average, whatever the progression. law_sd is the standard "
    "deviation of the net on a fair wheel.\n"
    "- Luck z (luck_z) is how many standard deviations the net lies from the law's mean. Since "
    "a progression's results are skewed (many small wins, rare large losses), the ±1.96 sd band "
    "is a normal approximation.\n"
    "- Luck z says how unusual the result is, not that the wheel or the player is biased or "
    "skilled.\n";
// Follows MEANING directly, whose closing line end makes this one more item of its list.
constexpr std::string_view MONEY_MEANING =
    "- Money (turnover_money, net_money) is each session's units at the unit value it was "
    "played at; stakes and limits stay in units.\n";

}  // namespace

// Cells are joined as they are, since csvField() has already quoted the wheel where needed. The
// header is written even when no session is given.
std::string statementCsv(std::span<const SessionHead> sessions, Period period) {
    std::string text = headerLine(sessions, period);
    for (const Cells& row : rowsOf(sessions, period, false)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            text += row[i];
        }
        text += '\n';
    }
    return text;
}

std::string statementMarkdown(std::span<const SessionHead> sessions, Period period) {
    std::string text = "# VELTRIX statement\n\n";
    if (sessions.empty()) {
        text += "No session played is in the archive.\n\n";
        return text + std::string(MEANING);
    }
    text += "The sessions played " + spanWords(sessions) + ", " + periodWords(period) +
            ". Times are local, with their offset from UTC.\n\n";
    const Cells names = headerNames(sessions, period);
    appendMarkdownRow(text, names);
    text += '|';
    // The session's times, its wheel and the period's key are words; the rest figures.
    const std::size_t words = period == Period::SESSIONS ? 4 : 1;
    // Column 0 of a session row is its id, a number, hence the exception: columns 1 to 3 are set
    // left and the rest right. In a period row only column 0, the key, is set left.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += i < words && (i > 0 || period != Period::SESSIONS) ? "---|" : "---:|";
    text += '\n';
    for (const Cells& row : rowsOf(sessions, period, true)) appendMarkdownRow(text, row);

    const PeriodTotal sum = totalOf(sessions);
    const PlayFigures& total = sum.figures;
    // The three empty cells stand for both times and the wheel and show as "-". The label must not
    // pass through markdownText(), which would escape its asterisks.
    Cells totalRow = period == Period::SESSIONS ? Cells{"**total**",
                                                        "",
                                                        "",
                                                        "",
                                                        wholeText(total.enteredSpins),
                                                        wholeText(total.bets),
                                                        wholeText(total.turnover),
                                                        wholeText(total.net),
                                                        wholeText(total.largestStake)}
                                                : periodCells("**total**", total);
    // periodCells() has already added the law's cells, so only the session row lacks them. The
    // money cells must come after them, as in the header.
    if (period == Period::SESSIONS) appendLaw(totalRow, total);
    if (carriesMoney(sessions)) appendMoney(totalRow, sum);
    appendMarkdownRow(text, totalRow);

    text += "\n## Totals\n\n" + totalsWords(sum) + "\n\n" + std::string(MEANING);
    if (carriesMoney(sessions)) text += MONEY_MEANING;
    return text;
}

}  // namespace veltrix::archive
