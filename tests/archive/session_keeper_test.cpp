// The session being played, kept in the archive as it changes: after every change of a long
// random evening (spins entered and drawn, undo, redo, settings, RESET), the archive holds the
// very log and marks of the session, though each write looks only at what the table says
// changed; and its figures are the ledger's.

#include "session_keeper.h"

#include <gtest/gtest.h>

#include <random>

#include "archive_fixture.h"
#include "log_chunks.h"
#include "play_law.h"
#include "session_text.h"

namespace veltrix::archive {
namespace {

using test::openAt;

// The log as the archive keeps it: the state every table starts from, then the table's.
std::vector<TableEvent> storedLog(const Table& table) {
    std::vector<TableEvent> log = formats::startingEvents();
    log.insert(log.end(), table.log().begin(), table.log().end());
    return log;
}

std::vector<SpinMark> marksOf(const PlayLedger& ledger) {
    std::vector<SpinMark> marks;
    for (const PlayEntry& entry : ledger.entries()) marks.push_back({entry.source, entry.time});
    return marks;
}

TEST(SessionKeeper, TheArchiveHoldsTheSessionAfterEveryChangeThoughEachWriteLooksAtTheEnd) {
    test::TempFolder folder;
    const auto archive = openAt(folder / "archive.sqlite");
    std::int64_t clock = 1'766'092'445;
    SessionKeeper keeper([&clock] { return clock; });
    keeper.setWheel("Baden table 3");
    // Few events a checkpoint, so undo replays from one often, and a log of many chunks.
    Table table(Table::Memory::SESSION, 1, 64);
    PlayLedger ledger;
    std::mt19937 random(7);
    for (int step = 0; step < 4 * static_cast<int>(CHUNK_EVENTS); ++step) {
        ++clock;
        const unsigned choice = random() % 100;
        if (choice < 8 && table.undo()) {
            ledger.undone(table);
        } else if (choice < 12 && table.redo()) {
            ledger.redone(table);
        } else if (choice < 18) {
            table.setRid(static_cast<std::int32_t>(1 + random() % 13));
        } else if (choice < 19) {
            table.RESET();
        } else if (choice < 21) {
            table.setChances({random() % 2 == 0, random() % 2 == 0, true});
        } else {
            const bool drawn = choice < 40;
            table.spin(drawn ? table.drawSpin() : static_cast<std::int32_t>(random() % 37));
            ledger.played(table, drawn ? SpinSource::DRAWN : SpinSource::ENTERED, clock);
        }
        // Written at some changes only, as on a beat: what changed between writes adds up.
        if (random() % 3 != 0) continue;
        ASSERT_TRUE(keeper.write(*archive, table, ledger, table.takeLogChangedFrom()));
        if (step % 97 != 0) continue;
        const std::optional<StoredSession> stored = archive->session(keeper.id());
        ASSERT_TRUE(stored.has_value()) << "step " << step;
        ASSERT_EQ(stored->log, storedLog(table)) << "step " << step;
        ASSERT_EQ(stored->marks, marksOf(ledger)) << "step " << step;
    }
    ASSERT_TRUE(keeper.write(*archive, table, ledger, table.takeLogChangedFrom()));
    const std::optional<StoredSession> stored = archive->session(keeper.id());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->log, storedLog(table));
    EXPECT_EQ(stored->marks, marksOf(ledger));
    const analysis::PlayFigures figures = analysis::playFigures(ledger.entries());
    EXPECT_EQ(stored->head.figures.turnover, figures.turnover);
    EXPECT_EQ(stored->head.figures.net, figures.net);
    EXPECT_EQ(stored->head.figures.enteredSpins, figures.enteredSpins);
    EXPECT_DOUBLE_EQ(stored->head.figures.lawVariance, figures.lawVariance);
    EXPECT_EQ(stored->head.wheel, "Baden table 3");
    EXPECT_EQ(stored->head.started, ledger.firstEntered());
    EXPECT_GT(table.log().size(), 3 * CHUNK_EVENTS);
}

// Between two writes the player takes back spins across a chunk's start and plays on past it:
// the chunk before, which the second write finds as long as it was, is written again.
TEST(SessionKeeper, AnUndoBackAcrossAChunksStartBetweenTwoWritesIsPutDown) {
    test::TempFolder folder;
    const auto archive = openAt(folder / "archive.sqlite");
    std::int64_t clock = 1'766'092'445;
    SessionKeeper keeper([&clock] { return clock; });
    Table table(Table::Memory::SESSION, 1, 64);
    PlayLedger ledger;
    const auto enter = [&](std::int32_t n) {
        table.spin(n);
        ledger.played(table, SpinSource::ENTERED, ++clock);
    };
    for (std::size_t i = 0; table.log().size() < 2 * CHUNK_EVENTS + 50; ++i)
        enter(static_cast<std::int32_t>(i % 37));
    ASSERT_TRUE(keeper.write(*archive, table, ledger, table.takeLogChangedFrom()));
    while (table.log().size() > 2 * CHUNK_EVENTS - 20) {
        ASSERT_TRUE(table.undo());
        ledger.undone(table);
    }
    for (int i = 0; i < 100; ++i) enter(36 - i % 37);
    ASSERT_TRUE(keeper.write(*archive, table, ledger, table.takeLogChangedFrom()));
    const std::optional<StoredSession> stored = archive->session(keeper.id());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->log, storedLog(table));
    EXPECT_EQ(stored->marks, marksOf(ledger));
}

TEST(SessionKeeper, ASessionWithNoEnteredSpinIsNeverWritten) {
    test::TempFolder folder;
    const auto archive = openAt(folder / "archive.sqlite");
    SessionKeeper keeper([] { return 5; });
    Table table;
    PlayLedger ledger;
    table.spin(table.drawSpin());
    ledger.played(table, SpinSource::DRAWN, 0);
    EXPECT_TRUE(keeper.write(*archive, table, ledger));
    EXPECT_EQ(keeper.id(), 0);
    EXPECT_TRUE(archive->sessions().empty());
}

}  // namespace
}  // namespace veltrix::archive
