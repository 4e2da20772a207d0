/*
 * Checks that table events survive being saved as text and read again. The first table compares
 * eventWord with fixed words. The round trip turns a log into text with savedSessionText, hands it
 * to a PermanenceReader through an in-memory source, and expects the events of startingEvents
 * followed by the log itself. A last test ties the rid and the table maximum in startingEvents to
 * the defaults of TableSettings.
 */
#include "event_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "named_cases.h"
#include "permanence_reader.h"
#include "replay_error.h"
#include "session_text.h"
#include "table_settings.h"

namespace veltrix::formats {
namespace {

using Kind = TableEvent::Kind;

struct WordCase {
    const char* name;
    TableEvent event;
    const char* word;
};

VELTRIX_NAMED_CASES(EventWords, WordCase);

TEST_P(EventWords, AreTheInputWordsOfTheReplayTool) {
    EXPECT_EQ(eventWord(GetParam().event), GetParam().word);
}

// The value of CHANCES is a set of bits: 7 gives all three pairs, 5 (binary 101) leaves out pm,
// which is therefore the bit worth 2, and 0 is written as none, not as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Formats, EventWords,
    ::testing::Values(WordCase{"Zero", {Kind::SPIN, 0}, "0"},
                      WordCase{"Spin", {Kind::SPIN, 36}, "36"},
                      WordCase{"Reset", {Kind::RESET, 0}, "reset"},
                      WordCase{"Imbattibile", {Kind::IMBATTIBILE, 0}, "imbattibile"},
                      WordCase{"Martingala", {Kind::MARTINGALA, 0}, "martingala"},
                      WordCase{"Rid", {Kind::RID, 13}, "rid=13"},
                      WordCase{"AllChances", {Kind::CHANCES, 7}, "chances=rn+pm+eo"},
                      WordCase{"TwoChances", {Kind::CHANCES, 5}, "chances=rn+eo"},
                      WordCase{"NoChances", {Kind::CHANCES, 0}, "chances=none"},
                      WordCase{"StopLoss", {Kind::STOP_LOSS, 100}, "stop-loss=100"},
                      WordCase{"StopWinOff", {Kind::STOP_WIN, 0}, "stop-win=0"},
                      WordCase{"TableMax", {Kind::TABLE_MAX, 1 << 30}, "table-max=1073741824"},
                      WordCase{"AlertOnceOn", {Kind::ALERT_ONCE, 1}, "alert-once=on"},
                      WordCase{"AlertOnceOff", {Kind::ALERT_ONCE, 0}, "alert-once=off"}),
    test::caseName);

class TextSource final : public ByteSource {
  public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // copy throws only for a start past the end, and position_ grows by no more than was
        // copied, so it stops at the size. From then on the result is 0, which the reader takes as
        // the end.
        const std::size_t size = text_.copy(buffer, capacity, position_);
        position_ += size;
        return size;
    }

  private:
    std::string text_;
    std::size_t position_ = 0;
};

std::vector<TableEvent> readBack(const std::string& text) {
    TextSource source(text);
    PermanenceReader reader("session", source);
    std::vector<TableEvent> events;
    while (const std::optional<TableEvent> event = reader.next()) events.push_back(*event);
    return events;
}

// Every kind of event at the ends of its range, and every set of chances: what Save spins
// writes, Open reads back as the very same log, after the starting state it writes first.
TEST(SavedSession, ReadsBackAsTheSameLog) {
    std::vector<TableEvent> log{
        {Kind::SPIN, 0},
        {Kind::SPIN, 36},
        {Kind::RESET, 0},
        {Kind::IMBATTIBILE, 0},
        {Kind::MARTINGALA, 0},
        {Kind::RID, 1},
        {Kind::RID, 13},
        {Kind::STOP_LOSS, 0},
        {Kind::STOP_LOSS, 100},
        {Kind::STOP_WIN, 0},
        {Kind::STOP_WIN, 100},
        {Kind::TABLE_MAX, 1},
        {Kind::TABLE_MAX, 1 << 30},
        {Kind::ALERT_ONCE, 1},
        {Kind::ALERT_ONCE, 0},
    };
    // The shift binds before the comparison, so the masks run from 0 up to 2^CHANCE_PAIRS - 1, the
    // empty set and the full one included.
    for (std::int32_t mask = 0; mask < 1 << CHANCE_PAIRS; ++mask)
        log.push_back({Kind::CHANCES, mask});
    // More than a line of words, so the line breaks are read too.
    for (std::int32_t n = 0; n <= 36; ++n) log.push_back({Kind::SPIN, n});
    std::set<Kind> kinds;
    for (const TableEvent& event : log) kinds.insert(event.kind);
    // Counts on the kinds being numbered from 0 without gaps and on ALERT_ONCE being the last. A
    // kind put in before it raises the expected size, and the test stops here until the log holds
    // that kind too.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(Kind::ALERT_ONCE) + 1) << "a kind is missing";

    const std::string text = savedSessionText("2026-01-02T03:04:05Z", log);
    EXPECT_TRUE(isSavedSessionHead(text.substr(0, text.find('\n'))));
    std::vector<TableEvent> expected = startingEvents();
    expected.insert(expected.end(), log.begin(), log.end());
    EXPECT_EQ(readBack(text), expected);
}

// The starting state is a new table's, whatever table the session is opened in.
TEST(SavedSession, StartingEventsAreThoseOfANewTable) {
    const TableSettings defaults;
    const std::vector<TableEvent> events = startingEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, Kind::MARTINGALA);
    // Looked up by value, not by position: apart from MARTINGALA, which must come first, the order
    // of the starting events is left open.
    EXPECT_NE(std::find(events.begin(), events.end(), TableEvent{Kind::RID, defaults.rid}),
              events.end());
    EXPECT_NE(std::find(events.begin(), events.end(),
                        TableEvent{Kind::TABLE_MAX, static_cast<std::int32_t>(defaults.tableMax)}),
              events.end());
}

}  // namespace
}  // namespace veltrix::formats
