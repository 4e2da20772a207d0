// The statement's rows against figures worked by hand; times in Europe/Rome.
#include <gtest/gtest.h>

#include "local_zone.h"
#include "statement.h"

namespace veltrix::archive {
namespace {

using StatementInRome = testing::LocalZone;

// The figures of one session, chosen by hand. Mean and variance are given directly, so that the
// expected deviation and luck_z can be worked out without the betting law.
struct Played {
    std::int64_t id;
    std::int64_t started;
    const char* wheel;
    std::int64_t spins;
    std::int64_t bets;
    Amount turnover;
    Amount net;
    Amount largestStake;
    double lawMean;
    double lawVariance;
};

SessionHead headOf(const Played& played) {
    SessionHead head;
    head.id = played.id;
    head.started = played.started;
    // An hour's play for every session, which takes session 9 from 2026-12-31 into 2027; its rows
    // still count for 2026-12 and 2026-W53.
    head.ended = played.started + 3600;
    head.wheel = played.wheel;
    // One per head, so the sessions column of a period is a plain sum: 2 for 2026-W51.
    head.figures.sessions = 1;
    head.figures.enteredSpins = played.spins;
    head.figures.bets = played.bets;
    head.figures.turnover = played.turnover;
    head.figures.net = played.net;
    head.figures.largestStake = played.largestStake;
    head.figures.lawMeanNet = played.lawMean;
    head.figures.lawVariance = played.lawVariance;
    return head;
}

// Newest first, as the archive lists them: 2026-12-31 23:30, then two of 14 December.
const std::vector<SessionHead> SESSIONS = {
    // sd 2, z = (4 + 4/37) / 2 = 2.05405...
    headOf({9, 1798756200, "Casino | Sanremo", 6, 4, 4, 4, 1, -4.0 / 37, 4.0}),
    // No counted bet: the law's sd is 0 and luck_z is empty.
    headOf({8, 1797282000, "say \"hi\"", 3, 0, 0, 0, 0, 0.0, 0.0}),
    // sd 6, z = (-5 + 1) / 6 = -0.66666...
    headOf({7, 1797278400, "Wiesbaden, T1", 12, 10, 37, -5, 8, -1.0, 36.0}),
};

struct CsvCase {
    const char* name;
    Period period;
    const char* csv;
};

TEST_F(StatementInRome, CsvRowsMatchTheHandCount) {
    // Variances add up, deviations do not: the month has 4 + 0 + 36 = 40, so law_sd is 6.3246 and
    // not 2 + 6. Its luck_z is (-1 + 1.1081) / 6.3246 = 0.0171. In the wheel names a comma or a
    // quote brings quoting, with inner quotes doubled, while the bar stays bare.
    const CsvCase cases[] = {
        {"sessions", Period::SESSIONS,
         "session,started,ended,wheel,spins,bets,turnover,net,largest_stake,law_mean_net,law_sd,"
         "luck_z\n"
         "9,2026-12-31T23:30:00+01:00,2027-01-01T00:30:00+01:00,Casino | Sanremo,6,4,4,4,1,"
         "-0.1081,2.0000,2.0541\n"
         "8,2026-12-14T22:00:00+01:00,2026-12-14T23:00:00+01:00,\"say \"\"hi\"\"\",3,0,0,0,0,"
         "0.0000,0.0000,\n"
         "7,2026-12-14T21:00:00+01:00,2026-12-14T22:00:00+01:00,\"Wiesbaden, T1\",12,10,37,-5,"
         "8,-1.0000,6.0000,-0.6667\n"},
        {"weeks", Period::WEEKS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"
         "2026-W53,1,6,4,4,4,-0.1081,2.0000,2.0541\n"
         "2026-W51,2,15,10,37,-5,-1.0000,6.0000,-0.6667\n"},
        {"months", Period::MONTHS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"
         "2026-12,3,21,14,41,-1,-1.1081,6.3246,0.0171\n"},
        {"no session", Period::WEEKS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"},
    };
    for (const CsvCase& c : cases) {
        // The case's name picks the empty input, so renaming that case would feed it SESSIONS. The
        // string_view makes the comparison one of text, not of pointers.
        const std::span<const SessionHead> sessions = std::string_view(c.name) == "no session"
                                                          ? std::span<const SessionHead>()
                                                          : std::span<const SessionHead>(SESSIONS);
        EXPECT_EQ(statementCsv(sessions, c.period), c.csv) << c.name;
    }
}

// Each session at its own unit value: 9 at 0.50 EUR, 8 at none or at 0.10 EUR, 7 at 2.00 EUR.
std::vector<SessionHead> withMoney(analysis::Money eighth) {
    // Works on a copy, since SESSIONS is shared by the tests and const.
    std::vector<SessionHead> sessions = SESSIONS;
    // The value of one unit is in cents: 50 makes session 9's turnover of 4 units 2.00 EUR.
    sessions[0].money = {50, "EUR"};
    sessions[1].money = std::move(eighth);
    sessions[2].money = {200, "EUR"};
    return sessions;
}

TEST_F(StatementInRome, CsvHasMoneyColumnsWhenASessionCarriesAUnitValue) {
    // One session with a value is enough to add the three columns to the whole file; a session
    // without one leaves them empty. Session 7 has 37 * 2.00 = 74.00 and -5 * 2.00 = -10.00.
    // Session 8 has turnover and net 0, so its GBP leaves the month's 76.00 and -8.00 as they were
    // and changes only the currency to "mixed".
    const struct {
        const char* name;
        std::vector<SessionHead> sessions;
        Period period;
        const char* csv;
    } cases[] = {
        {"sessions", withMoney({}), Period::SESSIONS,
         "session,started,ended,wheel,spins,bets,turnover,net,largest_stake,law_mean_net,law_sd,"
         "luck_z,turnover_money,net_money,currency\n"
         "9,2026-12-31T23:30:00+01:00,2027-01-01T00:30:00+01:00,Casino | Sanremo,6,4,4,4,1,"
         "-0.1081,2.0000,2.0541,2.00,2.00,EUR\n"
         "8,2026-12-14T22:00:00+01:00,2026-12-14T23:00:00+01:00,\"say \"\"hi\"\"\",3,0,0,0,0,"
         "0.0000,0.0000,,,,\n"
         "7,2026-12-14T21:00:00+01:00,2026-12-14T22:00:00+01:00,\"Wiesbaden, T1\",12,10,37,-5,"
         "8,-1.0000,6.0000,-0.6667,74.00,-10.00,EUR\n"},
        // Week 51 holds a session without a value: its sum is of the others, said "mixed".
        {"weeks", withMoney({}), Period::WEEKS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z,turnover_money,"
         "net_money,currency\n"
         "2026-W53,1,6,4,4,4,-0.1081,2.0000,2.0541,2.00,2.00,EUR\n"
         "2026-W51,2,15,10,37,-5,-1.0000,6.0000,-0.6667,74.00,-10.00,mixed\n"},
        {"months, one currency", withMoney({10, "EUR"}), Period::MONTHS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z,turnover_money,"
         "net_money,currency\n"
         "2026-12,3,21,14,41,-1,-1.1081,6.3246,0.0171,76.00,-8.00,EUR\n"},
        {"months, two currencies", withMoney({10, "GBP"}), Period::MONTHS,
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z,turnover_money,"
         "net_money,currency\n"
         "2026-12,3,21,14,41,-1,-1.1081,6.3246,0.0171,76.00,-8.00,mixed\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(statementCsv(c.sessions, c.period), c.csv) << c.name;

    // A large stake in money, ungrouped as a file holds it.
    std::vector<SessionHead> large = {SESSIONS[0]};
    // 2^30 units at 50 cents are 53,687,091,200 cents, more than 32 bits hold, and print as
    // 536870912.00.
    large[0].figures.turnover = 1073741824;
    large[0].figures.net = -1073741824;
    large[0].money = {50, "EUR"};
    // Only the money columns are compared: the law's figures are still those of the small session.
    EXPECT_TRUE(
        statementCsv(large, Period::SESSIONS).ends_with(",536870912.00,-536870912.00,EUR\n"));
}

// Finds the piece anywhere in the text, so a check that uses it says nothing of the order or
// number of the pieces.
bool holds(const std::string& text, std::string_view piece) {
    return text.find(piece) != std::string::npos;
}

TEST_F(StatementInRome, MarkdownShowsTheRowsTheTotalsAndWhatTheyMean) {
    const std::string text = statementMarkdown(SESSIONS, Period::SESSIONS);
    EXPECT_TRUE(text.starts_with("# VELTRIX statement\n\n"));
    // The span runs from the start of the oldest session, the last in the list, to the end of the
    // newest, the first.
    EXPECT_TRUE(holds(text, "from 2026-12-14T21:00:00+01:00 to 2027-01-01T00:30:00+01:00"));
    EXPECT_TRUE(holds(text,
                      "| session | started | ended | wheel | spins | bets | turnover | net "
                      "| largest_stake | law_mean_net | law_sd | luck_z |\n"
                      "|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n"));
    // The wheel's bar cannot split the row; an empty luck_z shows as "-".
    EXPECT_TRUE(holds(text,
                      "| 9 | 2026-12-31T23:30:00+01:00 | 2027-01-01T00:30:00+01:00 | "
                      "Casino \\| Sanremo | 6 | 4 | 4 | 4 | 1 | -0.1081 | 2.0000 | "
                      "2.0541 |\n"));
    // Session 8's row: with a deviation of 0 there is nothing to divide by, and the cell the CSV
    // leaves empty gets a dash.
    EXPECT_TRUE(holds(text, "| 0.0000 | 0.0000 | - |\n"));
    // Largest stake is the maximum of 1, 0 and 8, not their sum. The luck_z is worked from the
    // summed net, mean and variance; adding up the rows' own values would give 1.3874.
    EXPECT_TRUE(holds(text,
                      "| **total** | - | - | - | 21 | 14 | 41 | -1 | 8 | -1.1081 | "
                      "6.3246 | 0.0171 |\n"));
    EXPECT_TRUE(holds(text, "3 sessions, 21 spins entered, 14 bets counted, turnover 41, net -1"));
    // -1.1081 -+ 1.96 * 6.3246
    EXPECT_TRUE(holds(text, "from -13.50 to 11.29"));
    // These are fragments of the explanatory text, so rewording it there means changing them here
    // too.
    for (const char* sentence :
         {"as if every advised bet was placed", "VELTRIX does not know what was really staked",
          "what a fair wheel gives", "each even-money bet loses 1/37 of its stake",
          "how many standard deviations the net lies from", "normal approximation",
          "not that the wheel or the player is biased or skilled"})
        EXPECT_TRUE(holds(text, sentence)) << sentence;

    const std::string weeks = statementMarkdown(SESSIONS, Period::WEEKS);
    // Rows by period have no largest_stake, so the total row goes from net straight to
    // law_mean_net.
    EXPECT_TRUE(holds(weeks,
                      "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n"
                      "| 2026-W53 | 1 | 6 | 4 | 4 | 4 | -0.1081 | 2.0000 | 2.0541 |\n"
                      "| 2026-W51 | 2 | 15 | 10 | 37 | -5 | -1.0000 | 6.0000 | "
                      "-0.6667 |\n"
                      "| **total** | 3 | 21 | 14 | 41 | -1 | -1.1081 | 6.3246 | 0.0171 |"));
    EXPECT_TRUE(holds(weeks, "ISO weeks, Monday first"));

    // None of SESSIONS carries a unit value, so the money columns stay out.
    EXPECT_FALSE(holds(text, "turnover_money"));

    // With no sessions the statement still explains how its figures are meant, and says that the
    // archive is empty.
    const std::string none = statementMarkdown({}, Period::MONTHS);
    EXPECT_TRUE(holds(none, "No session played is in the archive."));
    EXPECT_TRUE(holds(none, "as if every advised bet was placed"));
}

TEST_F(StatementInRome, MarkdownShowsMoneyBesideUnits) {
    const std::string text = statementMarkdown(withMoney({}), Period::SESSIONS);
    EXPECT_TRUE(holds(text,
                      "| law_mean_net | law_sd | luck_z | turnover_money | net_money | "
                      "currency |\n"));
    EXPECT_TRUE(holds(text, "| 2.0541 | 2.00 | 2.00 | EUR |\n"));
    // Session 8 again: one dash for luck_z and three for the money cells, as it has no unit value.
    EXPECT_TRUE(holds(text, "| 0.0000 | 0.0000 | - | - | - | - |\n"));
    // Session 8 has no unit value, so the total is "mixed" although both sums, 2.00 + 74.00 and
    // 2.00 - 10.00, are in EUR.
    EXPECT_TRUE(holds(text, "| 0.0171 | 76.00 | -8.00 | mixed |\n"));
    EXPECT_TRUE(holds(text, "turnover 41 (76.00 mixed), net -1 (-8.00 mixed), largest stake 8."));
    EXPECT_TRUE(holds(text, "\"mixed\": the sessions differ in currency"));
    EXPECT_TRUE(holds(text, "at the unit value it was played at"));

    // With session 8 at 0.10 EUR every session has the same currency. The amounts do not move,
    // since its turnover and net are 0, but the label becomes EUR.
    const std::string one = statementMarkdown(withMoney({10, "EUR"}), Period::WEEKS);
    EXPECT_TRUE(holds(one, "turnover 41 (76.00 EUR), net -1 (-8.00 EUR)"));
    // The note on "mixed" goes away when no row or total needs it.
    EXPECT_FALSE(holds(one, "\"mixed\""));
}

}  // namespace
}  // namespace veltrix::archive
