// The session at the table: its commands, its log, undo and redo, "alert once" and its draw.
#include "table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "event_words.h"
#include "named_cases.h"

namespace veltrix {
namespace {

using Kind = TableEvent::Kind;

// Every row the session showed, as carnet text: what a player saw, spin by spin.
std::vector<std::string> shownRows(const Table& table) {
    std::vector<std::string> rows;
    for (const Table::SpinRecord& record : table.spins()) {
        char text[CARNET_ROW_MAX];
        rows.push_back(std::to_string(record.n) + ":" +
                       std::string(text, record.row.writeRow(text, ',')));
    }
    return rows;
}

// The engine's own state after the latest spin, as the next spin would read it.
std::string engineState(const Table& table) {
    char text[CARNET_ROW_MAX];
    const CarnetRow row = carnetRow(table.engine());
    return std::to_string(table.engine().carnetRows()) + "|" +
           std::string(text, row.writeRow(text, ','));
}

void expectSameSession(const Table& actual, const Table& expected) {
    EXPECT_EQ(shownRows(actual), shownRows(expected));
    EXPECT_EQ(engineState(actual), engineState(expected));
    EXPECT_EQ(actual.log(), expected.log());
    EXPECT_EQ(actual.carnetStart(), expected.carnetStart());
    EXPECT_EQ(actual.settings().rid, expected.settings().rid);
    EXPECT_EQ(actual.settings().tableMax, expected.settings().tableMax);
    EXPECT_EQ(actual.alertsShown(), expected.alertsShown());
}

// A short evening: every kind of event, a RESET in the middle.
const std::vector<TableEvent> EVENING{
    {Kind::CHANCES, 7},   {Kind::SPIN, 2},       {Kind::SPIN, 4},       {Kind::SPIN, 6},
    {Kind::STOP_LOSS, 2}, {Kind::SPIN, 0},       {Kind::SPIN, 13},      {Kind::IMBATTIBILE, 0},
    {Kind::SPIN, 15},     {Kind::SPIN, 22},      {Kind::RID, 2},        {Kind::SPIN, 30},
    {Kind::RESET, 0},     {Kind::SPIN, 0},       {Kind::TABLE_MAX, 3},  {Kind::SPIN, 1},
    {Kind::SPIN, 3},      {Kind::STOP_WIN, 1},   {Kind::ALERT_ONCE, 1}, {Kind::SPIN, 5},
    {Kind::SPIN, 7},      {Kind::MARTINGALA, 0}, {Kind::SPIN, 8},       {Kind::SPIN, 10},
};

std::unique_ptr<Table> played(const std::vector<TableEvent>& events,
                              std::size_t checkpointEvery = Table::CHECKPOINT_EVERY) {
    auto table = std::make_unique<Table>(Table::Memory::SESSION, 1, checkpointEvery);
    for (const TableEvent& event : events) table->apply(event);
    return table;
}

// What an undo takes out of `events`: the latest spin or RESET (one must be there); settings
// changes stay.
TableEvent takeBackLatest(std::vector<TableEvent>& events) {
    const auto latest = std::find_if(events.rbegin(), events.rend(), [](const TableEvent& event) {
        return event.kind == Kind::SPIN || event.kind == Kind::RESET;
    });
    if (latest == events.rend()) throw std::logic_error("no spin or RESET to take back");
    const TableEvent taken = *latest;
    events.erase(std::next(latest).base());
    return taken;
}

// Undo replays from the latest checkpoint before what it takes back: the session must not
// depend on where the checkpoints fall.
class TableUndo : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TableUndo, TakesBackEachSpinOrResetAsIfItHadNeverBeenEntered) {
    const std::unique_ptr<Table> session = played(EVENING, GetParam());
    Table& table = *session;
    std::vector<TableEvent> remaining = EVENING;
    // Take back everything, one spin or RESET at a time, checking against a session that never
    // had it.
    while (table.canUndo()) {
        ASSERT_TRUE(table.undo());
        SCOPED_TRACE("after taking back " + formats::eventWord(takeBackLatest(remaining)));
        expectSameSession(table, *played(remaining));
    }
    EXPECT_TRUE(table.spins().empty());
    EXPECT_FALSE(table.undo());
    // Settings changes stay as they were set.
    EXPECT_EQ(table.settings().tableMax, 3);
    EXPECT_TRUE(table.settings().alertOnce);
    EXPECT_EQ(table.progression(), Progression::MARTINGALA);
}

TEST_P(TableUndo, RedoGivesBackWhatUndoTookInOrder) {
    const std::unique_ptr<Table> session = played(EVENING, GetParam());
    Table& table = *session;
    const std::unique_ptr<Table> whole = played(EVENING);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(table.undo());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(table.redo()) << i;
    EXPECT_FALSE(table.redo());
    EXPECT_EQ(shownRows(table), shownRows(*whole));
    EXPECT_EQ(engineState(table), engineState(*whole));
}

// Settings changed while redo is pending sit behind the events redo puts back, so each redo
// rewrites the middle of the log, where the later checkpoints no longer hold.
TEST_P(TableUndo, RedoIntoTheMiddleOfTheLogGivesWhatAFreshReplayGives) {
    const std::unique_ptr<Table> session = played(EVENING, GetParam());
    Table& table = *session;
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(table.undo());
    table.setRid(6);
    table.setStopWin(2);
    table.spin(26);  // ends redo
    ASSERT_TRUE(table.undo());
    ASSERT_TRUE(table.redo());
    expectSameSession(table, *played(table.log()));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(table.undo());
    table.setTableMax(2);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(table.redo()) << i;
        expectSameSession(table, *played(table.log()));
    }
    EXPECT_FALSE(table.redo());
}

INSTANTIATE_TEST_SUITE_P(CheckpointEvery, TableUndo,
                         ::testing::Values(1, 2, 3, 7, Table::CHECKPOINT_EVERY),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "every" + std::to_string(info.param);
                         });

// A long session keeps its older checkpoints ever further apart: an undo far back, past the
// close ones, replays from a distant one, and must still give what a fresh replay gives; so
// must the redo that climbs back over them.
TEST(TableTest, UndoFarBackInALongSessionGivesWhatAFreshReplayGives) {
    std::vector<TableEvent> events{{Kind::CHANCES, 7}};
    for (int i = 0; i < 3000; ++i) {
        if (i % 700 == 699) events.push_back({Kind::RESET, 0});
        if (i == 1500) events.push_back({Kind::IMBATTIBILE, 0});
        events.push_back({Kind::SPIN, (i * 7 + 3) % 37});
    }
    const std::unique_ptr<Table> session = played(events, 8);
    Table& table = *session;
    std::vector<TableEvent> remaining = events;
    for (int taken = 1; taken <= 2500; ++taken) {
        ASSERT_TRUE(table.undo());
        takeBackLatest(remaining);
        if (taken % 500 == 0 || taken == 1) {
            SCOPED_TRACE("after " + std::to_string(taken) + " undos");
            expectSameSession(table, *played(remaining));
        }
    }
    for (int given = 0; given < 2500; ++given) ASSERT_TRUE(table.redo());
    expectSameSession(table, *played(events));
}

TEST(TableTest, ANewSpinEndsWhatRedoCanGiveButASettingDoesNot) {
    const std::unique_ptr<Table> session = played(EVENING);
    Table& table = *session;
    ASSERT_TRUE(table.undo());
    table.setRid(9);
    EXPECT_TRUE(table.canRedo());
    table.spin(17);
    EXPECT_FALSE(table.canRedo());
    EXPECT_FALSE(table.redo());
}

TEST(TableTest, UndoThenRedoGivesBackTheVerySameLog) {
    Table table(Table::Memory::SESSION, 1);
    table.spin(4);
    table.spin(5);
    ASSERT_TRUE(table.undo());
    table.setRid(3);  // kept apart while redo can still put the spin back before them
    table.setRid(4);
    ASSERT_TRUE(table.redo());
    const std::vector<TableEvent> log{
        {Kind::SPIN, 4}, {Kind::SPIN, 5}, {Kind::RID, 3}, {Kind::RID, 4}};
    EXPECT_EQ(table.log(), log);
    table.spin(6);
    ASSERT_TRUE(table.undo());
    ASSERT_TRUE(table.redo());
    EXPECT_EQ(table.log().size(), log.size() + 1);
    EXPECT_TRUE(std::equal(log.begin(), log.end(), table.log().begin()));
}

TEST(TableTest, UndoOfResetBringsBackTheCarnetItCleared) {
    Table table(Table::Memory::SESSION, 1);
    for (std::int32_t n : {2, 4, 6, 8}) table.spin(n);
    table.RESET();
    table.spin(9);
    ASSERT_EQ(table.engine().carnetRows(), 1);
    ASSERT_EQ(table.carnetStart(), 4u);
    ASSERT_TRUE(table.undo());  // the spin 9
    ASSERT_TRUE(table.undo());  // the RESET
    EXPECT_EQ(table.engine().carnetRows(), 4);
    EXPECT_EQ(table.carnetStart(), 0u);
    EXPECT_EQ(table.resetCount(), 0);
}

TEST(TableTest, TheLogKeepsOnlyTheLastOfRepeatedChangesOfOneSetting) {
    Table table(Table::Memory::SESSION, 1);
    for (std::int32_t rid = 2; rid <= 9; ++rid) table.setRid(rid);  // a dragged track bar
    table.spin(5);
    table.setStopLoss(3);
    table.setStopLoss(4);
    table.setStopWin(2);
    EXPECT_EQ(table.log(),
              (std::vector<TableEvent>{
                  {Kind::RID, 9}, {Kind::SPIN, 5}, {Kind::STOP_LOSS, 4}, {Kind::STOP_WIN, 2}}));
}

TEST(TableTest, ALongRunRemembersNothingUnderMemoryNone) {
    Table table(Table::Memory::NONE, 1);
    for (int i = 0; i < 100; ++i) table.spin(table.drawSpin());
    EXPECT_EQ(table.spinCount(), 100);
    EXPECT_TRUE(table.log().empty());
    EXPECT_TRUE(table.spins().empty());
    EXPECT_FALSE(table.canUndo());
    EXPECT_FALSE(table.undo());
}

// An Open reserves room for the events a file could hold; room that cannot be had (a file
// far larger than memory) reserves nothing, and the session goes on as it would have.
TEST(TableTest, ReservingMoreThanCanBeHadChangesNothing) {
    Table reserved(Table::Memory::SESSION, 1);
    Table plain(Table::Memory::SESSION, 1);
    reserved.spin(7);
    plain.spin(7);
    EXPECT_NO_THROW(reserved.reserveEvents(std::size_t{1} << 62));
    reserved.reserveEvents(1000);
    for (Table* table : {&reserved, &plain}) {
        for (int spin : {3, 0, 36, 12}) table->spin(spin);
    }
    EXPECT_EQ(shownRows(reserved), shownRows(plain));
    EXPECT_EQ(reserved.log(), plain.log());
    EXPECT_GE(reserved.spins().capacity(), 1001u);
}

// A table started where another stands plays on exactly as the other would, and remembers
// nothing, since no log of its own replays to its start.
TEST(TableTest, AForkPlaysOnAsTheTableItStartedFrom) {
    const std::unique_ptr<Table> parent = played(EVENING);
    Table fork(*parent, 5);
    EXPECT_EQ(engineState(fork), engineState(*parent));
    EXPECT_EQ(fork.spinCount(), parent->spinCount());
    for (const std::int32_t n : {12, 0, 19, 19, 2, 33, 4, 36, 1, 1, 18}) {
        fork.spin(n);
        parent->spin(n);
        EXPECT_EQ(engineState(fork), engineState(*parent)) << "after " << n;
    }
    EXPECT_EQ(fork.alertsShown(), parent->alertsShown());
    EXPECT_EQ(fork.settings().tableMax, parent->settings().tableMax);
    EXPECT_EQ(fork.progression(), parent->progression());
    EXPECT_TRUE(fork.log().empty());
    EXPECT_TRUE(fork.spins().empty());
    EXPECT_FALSE(fork.undo());
    // The parent's session is its own: undo there leaves the fork where it is.
    const std::string forkState = engineState(fork);
    ASSERT_TRUE(parent->undo());
    EXPECT_EQ(engineState(fork), forkState);
}

// The session's lists and undo need every row, whatever the view that entered the spin shows.
TEST(TableTest, ASessionKeepsEveryRowEvenForAViewThatShowsNone) {
    const std::unique_ptr<Table> expected = played(EVENING);
    Table table(Table::Memory::SESSION, 1);
    SpinView noRow(SpinView::NO_ROW);
    for (const TableEvent& event : EVENING) table.apply(event, noRow);
    expectSameSession(table, *expected);
    ASSERT_TRUE(table.undo());
    ASSERT_TRUE(expected->undo());
    expectSameSession(table, *expected);
}

// Counts the RESETs the table applied for a full carnet, and the spins after each.
class FullCarnetView final : public SpinView {
  public:
    FullCarnetView() : SpinView(NO_ROW) {}
    void spinEntered(std::int32_t /*n*/) override { ++spins; }
    void carnetResetWhenFull() override {
        ++resets;
        spinsAtReset.push_back(spins);
    }
    int spins = 0;
    int resets = 0;
    std::vector<int> spinsAtReset;
};

TEST(TableWhenFull, RefusesTheSpinAndChangesNothingByDefault) {
    Table table(Table::Memory::NONE, 1);
    FullCarnetView view;
    for (std::int32_t i = 0; i < Engine::CARNET_CAPACITY; ++i)
        ASSERT_EQ(table.spin(i % 37, view), SpinOutcome::ACCEPTED);
    EXPECT_EQ(table.spin(7, view), SpinOutcome::CARNET_FULL);
    EXPECT_EQ(table.spinCount(), Engine::CARNET_CAPACITY);
    EXPECT_EQ(table.resetCount(), 0);
    EXPECT_EQ(view.resets, 0);
}

// The RESET is an event of the session like the menu's, so a saved session replays it without
// the policy, and undo takes back the spin, then the RESET.
TEST(TableWhenFull, ResetAppliesARealResetTellsTheViewThenSpins) {
    Table table(Table::Memory::SESSION, 1);
    table.setWhenFull(Table::WhenFull::RESET);
    FullCarnetView view;
    const std::int64_t spins = 2 * std::int64_t{Engine::CARNET_CAPACITY} + 5;
    for (std::int64_t i = 0; i < spins; ++i)
        ASSERT_EQ(table.spin(static_cast<std::int32_t>(i % 37), view), SpinOutcome::ACCEPTED);
    EXPECT_EQ(table.spinCount(), spins);
    EXPECT_EQ(table.resetCount(), 2);
    EXPECT_EQ(view.spinsAtReset,
              (std::vector<int>{Engine::CARNET_CAPACITY, 2 * Engine::CARNET_CAPACITY}));
    EXPECT_EQ(table.engine().carnetRows(), 5);
    EXPECT_EQ(std::count(table.log().begin(), table.log().end(), TableEvent{Kind::RESET, 0}), 2);

    Table replayed(Table::Memory::SESSION, 1);
    for (const TableEvent& event : table.log())
        ASSERT_EQ(replayed.apply(event), SpinOutcome::ACCEPTED);
    expectSameSession(replayed, table);
}

// A table built from settings holds them all, and its log states them, so that a session
// written from the log starts as this one did whatever the defaults.
TEST(TableTest, BuiltFromSettingsLogsTheWholeStartingState) {
    TableSettings settings;
    settings.rid = 9;
    settings.chances = {false, true, true};
    settings.stopLoss = 4;
    settings.stopWin = 6;
    settings.tableMax = 50;
    settings.alertOnce = true;
    const Table table(Progression::IMBATTIBILE, settings, Table::Memory::SESSION, 1);
    EXPECT_EQ(table.progression(), Progression::IMBATTIBILE);
    EXPECT_EQ(table.settings().rid, 9);
    EXPECT_EQ(table.settings().chances, settings.chances);
    EXPECT_EQ(table.settings().stopLoss, 4);
    EXPECT_EQ(table.settings().stopWin, 6);
    EXPECT_EQ(table.settings().tableMax, 50);
    EXPECT_TRUE(table.settings().alertOnce);
    EXPECT_EQ(table.log(), (std::vector<TableEvent>{{Kind::IMBATTIBILE, 0},
                                                    {Kind::RID, 9},
                                                    {Kind::CHANCES, 6},
                                                    {Kind::STOP_LOSS, 4},
                                                    {Kind::STOP_WIN, 6},
                                                    {Kind::TABLE_MAX, 50},
                                                    {Kind::ALERT_ONCE, 1}}));
    EXPECT_FALSE(table.canUndo());

    settings.tableMax = 0;
    EXPECT_THROW(Table(Progression::MARTINGALA, settings), std::out_of_range);
}

struct BadEvent {
    const char* name;
    TableEvent event;
};

VELTRIX_NAMED_CASES(TableRefuses, BadEvent);

TEST_P(TableRefuses, AValueOutsideItsRangeBeforeChangingAnything) {
    const std::unique_ptr<Table> session = played({{Kind::SPIN, 4}, {Kind::SPIN, 5}});
    Table& table = *session;
    const std::vector<TableEvent> log = table.log();
    EXPECT_THROW(table.apply(GetParam().event), std::out_of_range);
    EXPECT_EQ(table.log(), log);
    EXPECT_EQ(table.spins().size(), 2u);
    EXPECT_EQ(table.settings().rid, TableSettings{}.rid);
    EXPECT_EQ(table.settings().tableMax, TABLE_MAX_LIMIT);
    EXPECT_EQ(table.engine().carnetRows(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Events, TableRefuses,
    ::testing::Values(BadEvent{"Spin37", {Kind::SPIN, 37}},
                      BadEvent{"SpinNegative", {Kind::SPIN, -1}},
                      BadEvent{"Rid14", {Kind::RID, 14}}, BadEvent{"Rid0", {Kind::RID, 0}},
                      BadEvent{"ChancesPastThreePairs", {Kind::CHANCES, 8}},
                      BadEvent{"StopLoss101", {Kind::STOP_LOSS, 101}},
                      BadEvent{"StopWinNegative", {Kind::STOP_WIN, -1}},
                      BadEvent{"TableMax0", {Kind::TABLE_MAX, 0}},
                      BadEvent{"TableMaxPast2To30", {Kind::TABLE_MAX, (1 << 30) + 1}},
                      BadEvent{"AlertOnce2", {Kind::ALERT_ONCE, 2}}),
    test::caseName);

// Everything a view is told, in order, as text.
class TranscriptView final : public SpinView {
  public:
    explicit TranscriptView(Extras extras) : SpinView(extras) {}
    void spinEntered(std::int32_t n) override { text += "spin " + std::to_string(n) + "\n"; }
    void carnetRowAdded(const CarnetRow& row) override {
        char line[CARNET_ROW_MAX];
        text += "row " + std::string(line, row.writeRow(line, ',')) + "\n";
    }
    void stakesShown(const StakeBoxes& boxes) override {
        text += "stakes";
        for (const StakeBox& box : boxes.boxes) text += " " + std::to_string(box.stake);
        text += "\n";
    }
    void stopAlert(const StopAlert& alert) override {
        text += "alert " + std::string(alert.message) + "\n";
    }
    void carnetResetWhenFull() override { text += "reset when full\n"; }
    std::string text;
};

class CountingObserver final : public TableObserver {
  public:
    void applying(const TableEvent&) override { ++applied; }
    void undone() override {}
    void redone() override {}
    void drawn() override {}
    void seeded(std::uint64_t) override {}
    int applied = 0;
};

struct DirectCase {
    const char* name;
    Table::Memory memory;
    Table::WhenFull whenFull;
    bool observed;
    SpinView::Extras extras;
};

VELTRIX_NAMED_CASES(TableApplyDirect, DirectCase);

// applyDirect takes a short way for a plain spin on a table that remembers nothing; on every
// table, through full carnets, settings, alerts and "alert once", it must do what apply does.
TEST_P(TableApplyDirect, DoesWhatApplyDoes) {
    const DirectCase& test = GetParam();
    Table viaApply(test.memory, 5), direct(test.memory, 5);
    TranscriptView applyView(test.extras), directView(test.extras);
    CountingObserver applyObserver, directObserver;
    for (Table* table : {&viaApply, &direct}) {
        table->setWhenFull(test.whenFull);
        if (test.observed) table->setObserver(table == &direct ? &directObserver : &applyObserver);
    }
    std::vector<TableEvent> events(EVENING);
    for (std::int32_t i = 0; i < Engine::CARNET_CAPACITY + 300; ++i)
        events.push_back({Kind::SPIN, viaApply.drawSpin()});
    events.insert(events.begin() + 5000, {{Kind::STOP_LOSS, 0}, {Kind::ALERT_ONCE, 0}});
    for (const TableEvent& event : events) {
        ASSERT_EQ(direct.applyDirect(event, directView), viaApply.apply(event, applyView));
    }
    EXPECT_EQ(directView.text, applyView.text);
    EXPECT_EQ(direct.spinCount(), viaApply.spinCount());
    EXPECT_EQ(direct.resetCount(), viaApply.resetCount());
    EXPECT_EQ(directObserver.applied, applyObserver.applied);
    expectSameSession(direct, viaApply);
    EXPECT_THROW(direct.applyDirect({Kind::SPIN, 37}, directView), std::out_of_range);
    EXPECT_THROW(direct.applyDirect({Kind::SPIN, -1}, directView), std::out_of_range);
    EXPECT_EQ(direct.spinCount(), viaApply.spinCount());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableApplyDirect,
    ::testing::Values(DirectCase{"remembering_nothing_refusing_a_full_carnet", Table::Memory::NONE,
                                 Table::WhenFull::REFUSE, false, SpinView::NO_ROW},
                      DirectCase{"remembering_nothing_resetting_a_full_carnet", Table::Memory::NONE,
                                 Table::WhenFull::RESET, false, SpinView::NO_ROW},
                      DirectCase{"remembering_nothing_every_extra", Table::Memory::NONE,
                                 Table::WhenFull::RESET, false, SpinView::Extras{}},
                      DirectCase{"observed", Table::Memory::NONE, Table::WhenFull::RESET, true,
                                 SpinView::ROW_ONLY},
                      DirectCase{"remembering_the_session", Table::Memory::SESSION,
                                 Table::WhenFull::RESET, false, SpinView::NO_ROW}),
    test::caseName);

// Counts the alerts that reach the front end, and remembers which came on consecutive spins.
class AlertCounter final : public SpinView {
  public:
    void spinEntered(std::int32_t) override {
        previous_ = current_;
        current_.clear();
    }
    void stopAlert(const StopAlert& alert) override {
        const int key = static_cast<int>(alert.kind) * 3 + static_cast<int>(alert.pair);
        for (int earlier : previous_) repeated += earlier == key ? 1 : 0;
        current_.push_back(key);
        ++shown;
    }
    int shown = 0;
    int repeated = 0;  // alerts also shown on the spin before

  private:
    std::vector<int> previous_, current_;
};

TEST(TableTest, AlertOnceShowsALimitWhenFirstReachedAndAgainOnlyAfterLeavingIt) {
    AlertCounter everySpin, once;
    for (bool alertOnce : {false, true}) {
        Table table(Table::Memory::SESSION, 40);
        table.setChances({true, true, true});
        table.setStopLoss(1);
        table.setStopWin(1);
        table.setAlertOnce(alertOnce);
        AlertCounter& counter = alertOnce ? once : everySpin;
        for (int i = 0; i < 400; ++i) table.spin(table.drawSpin(), counter);
        EXPECT_EQ(table.alertsShown()[0] + table.alertsShown()[1] + table.alertsShown()[2],
                  counter.shown);
    }
    EXPECT_GT(everySpin.repeated, 0);
    EXPECT_EQ(once.repeated, 0);
    EXPECT_GT(once.shown, 0);
    EXPECT_LT(once.shown * 2, everySpin.shown);
}

TEST(TableTest, TheDrawIsTheSeededWheelDraw) {
    Table table(Table::Memory::SESSION, 12345);
    WheelDraw draw(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(table.drawSpin(), draw.next());
    EXPECT_EQ(table.drawSeed(), 12345u);
    table.seedDraw(7);
    WheelDraw again(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(table.drawSpin(), again.next());
}

}  // namespace
}  // namespace veltrix
