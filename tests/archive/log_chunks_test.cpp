/*
 * Checks how a session's log and marks are cut into chunks, turned into words and packed bytes,
 * and read back. The words hold the events and the bytes hold the marks, so a reader has to walk
 * both in step, moving to the next mark only at a spin. Two readers are tested: decodeChunk
 * restores everything and throws on damage, while appendWheelSpins picks out only the spins that
 * count for a wheel and stops quietly where damage begins.
 */
#include "log_chunks.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "mark_packing.h"

namespace veltrix::archive {
namespace {

using test::makeSession;
using test::MONDAY;

// The starting events come first and have no marks, so the second chunk begins at event 1024 but
// at mark 1024 less their number. The last bound is the end of both lists, which is why three
// chunks give four bounds and an empty log gives one.
TEST(LogChunksTest, BoundsSplitEveryThousandTwentyFourEventsAndCountTheMarksBefore) {
    auto made = makeSession("w", 2500, MONDAY);
    std::size_t settings = made.log.size() - 2500;
    auto bounds = chunkBounds(made.log, made.marks);
    ASSERT_EQ(bounds.size(), 4u);  // three chunks and the end
    EXPECT_EQ(bounds[1].event, CHUNK_EVENTS);
    EXPECT_EQ(bounds[1].mark, CHUNK_EVENTS - settings);
    EXPECT_EQ(bounds[3].event, made.log.size());
    EXPECT_EQ(bounds[3].mark, 2500u);
    EXPECT_EQ(chunkBounds({}, {}).size(), 1u);
}

TEST(LogChunksTest, MarksThatAreNotOnePerSpinAreRefused) {
    // Three spins with two marks: the lists can no longer be paired, so chunkBounds throws instead
    // of guessing which spin lacks its mark.
    auto made = makeSession("w", 3, MONDAY);
    made.marks.pop_back();
    EXPECT_THROW(chunkBounds(made.log, made.marks), std::invalid_argument);
}

TEST(LogChunksTest, AChunkReadsBackAsItsEventsAndMarks) {
    auto made = makeSession("w", 5, MONDAY);
    made.command({TableEvent::Kind::RESET, 0});
    made.command({TableEvent::Kind::CHANCES, 5});
    made.spin(0, SpinSource::DRAWN, 0);
    std::vector<std::uint8_t> packed;
    packMarks(made.marks, packed);
    std::vector<TableEvent> log;
    std::vector<SpinMark> marks;
    decodeChunk(chunkWords(made.log), packed, log, marks);
    EXPECT_EQ(log, made.log);
    EXPECT_EQ(marks, made.marks);
}

// `marks` are packed properly in each case, so the damage lies in `words` or in the number of
// marks. `says` is only a part of the expected message.
struct DamagedChunk {
    const char* name;
    const char* words;
    std::vector<SpinMark> marks;
    const char* says;
};

// Words are counted from 1, so 'spin' in '17 reset spin' is word 3. 40 is refused because the
// wheel ends at 36.
TEST(LogChunksTest, ADamagedChunkIsRefusedNamingTheWord) {
    const DamagedChunk cases[] = {
        {"UnknownWord", "17 reset spin", {{SpinSource::OPENED, 0}}, "word 3 'spin': "},
        {"OffTheWheel", "17 40", {{SpinSource::OPENED, 0}, {SpinSource::OPENED, 0}}, "word 2 '40'"},
        {"FewerMarks", "1 2 3", {{SpinSource::OPENED, 0}}, "3 spins but 1 marks"},
    };
    for (const DamagedChunk& c : cases) {
        std::vector<std::uint8_t> packed;
        packMarks(c.marks, packed);
        std::vector<TableEvent> log;
        std::vector<SpinMark> marks;
        try {
            decodeChunk(c.words, packed, log, marks);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ChunkError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// The pooled spins, against the chunk read whole and filtered by hand.
TEST(LogChunksTest, WheelSpinsAreThoseTheFullReadingCounts) {
    test::MadeSession made;
    made.log = formats::startingEvents();
    for (int i = 0; i < 200; ++i) {
        // Runs through the three sources in turn, while the commands come at every 17th and 29th
        // spin. A reader that took a mark for a command would give wrong spins from there on.
        auto source = static_cast<SpinSource>(i % 3);
        made.spin(static_cast<std::int8_t>((i * 11) % 37), source, MONDAY + i);
        if (i % 17 == 0) made.command({TableEvent::Kind::RID, 1 + i % 13});
        if (i % 29 == 0) made.command({TableEvent::Kind::RESET, 0});
    }
    std::vector<std::uint8_t> packed;
    packMarks(made.marks, packed);
    std::string words = chunkWords(made.log);
    for (bool played : {true, false}) {
        std::vector<std::int8_t> expected;
        std::size_t m = 0;
        for (const TableEvent& event : made.log) {
            if (event.kind != TableEvent::Kind::SPIN) continue;
            SpinSource source = made.marks[m++].source;
            if (played ? source == SpinSource::ENTERED : source != SpinSource::DRAWN)
                expected.push_back(static_cast<std::int8_t>(event.value));
        }
        std::vector<std::int8_t> spins;
        appendWheelSpins(words, packed, played, spins);
        EXPECT_EQ(spins, expected) << (played ? "played" : "record");
    }
}

TEST(LogChunksTest, WheelSpinsStopAtDamage) {
    std::vector<std::uint8_t> packed;
    packMarks(std::vector<SpinMark>(3, SpinMark{SpinSource::OPENED, 0}), packed);
    std::vector<std::int8_t> spins;
    // 4 is kept, 99 is no number of the wheel, and the 5 after it is not read. No error is thrown.
    appendWheelSpins("4 99 5", packed, false, spins);
    EXPECT_EQ(spins, std::vector<std::int8_t>{4});
    spins.clear();
    appendWheelSpins("4 5 6 7", packed, false, spins);  // a mark short
    EXPECT_EQ(spins, (std::vector<std::int8_t>{4, 5, 6}));
}

// One event or one second in one mark must change the digest: here the last spin goes from 26 to
// 27, then the last time by 1. The same input must give the same digest again.
TEST(LogChunksTest, DigestTellsAChangeOfEventOrMark) {
    auto made = makeSession("w", 10, MONDAY);
    std::uint64_t digest = chunkDigest(made.log, made.marks);
    auto other = made;
    other.log.back().value = (other.log.back().value + 1) % 37;
    EXPECT_NE(chunkDigest(other.log, other.marks), digest);
    other = made;
    other.marks.back().time += 1;
    EXPECT_NE(chunkDigest(other.log, other.marks), digest);
    EXPECT_EQ(chunkDigest(made.log, made.marks), digest);
}

}  // namespace
}  // namespace veltrix::archive
