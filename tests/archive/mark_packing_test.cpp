/*
 * Checks the packing of marks into bytes, down to the exact size. A mark takes one byte, followed,
 * if it has a time, by the difference from an earlier time, zigzagged and written seven bits to a
 * byte. unpackMarks restores the list and throws a MarkError naming the byte where damage starts;
 * MarkCursor gives the sources alone and just stops.
 */
#include "mark_packing.h"

#include <gtest/gtest.h>

#include <limits>

#include "named_cases.h"

namespace veltrix::archive {
namespace {

struct MarksCase {
    const char* name;
    std::vector<SpinMark> marks;
    std::size_t bytes;  // packed
};
VELTRIX_NAMED_CASES(MarkPackingTest, MarksCase);

constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
constexpr auto MIN = std::numeric_limits<std::int64_t>::min();
// The same moment as MONDAY in the archive's fixture.
constexpr std::int64_t T = 1'799'059'500;

TEST_P(MarkPackingTest, PackedMarksReadBackAsTheyWere) {
    std::vector<std::uint8_t> packed;
    packMarks(GetParam().marks, packed);
    EXPECT_EQ(packed.size(), GetParam().bytes);
    std::vector<SpinMark> back;
    unpackMarks(packed, back);
    EXPECT_EQ(back, GetParam().marks);
}

// T doubled by the zigzag is about 3.6 thousand million, more than 28 bits and under 35, so five
// bytes. An hour back is -3600, zigzagged 7199, so two. MAX needs 64 bits and ten bytes; from MAX
// to MIN the difference wraps to 1, and back again to -1, so one byte each.
INSTANTIATE_TEST_SUITE_P(
    Marks, MarkPackingTest,
    ::testing::Values(
        MarksCase{"None", {}, 0},
        // The first time against 0 takes five bytes; a minute later, two (zigzag 120 < 128).
        MarksCase{"EnteredAMinuteApart",
                  {{SpinSource::ENTERED, T}, {SpinSource::ENTERED, T + 60}},
                  1 + 5 + 1 + 1},
        MarksCase{
            "DrawnAndOpenedWithoutTime", {{SpinSource::DRAWN, 0}, {SpinSource::OPENED, 0}}, 2},
        MarksCase{"ClockSetBack",
                  {{SpinSource::ENTERED, T}, {SpinSource::ENTERED, T - 3600}},
                  1 + 5 + 1 + 2},
        MarksCase{"EnteredAtZero", {{SpinSource::ENTERED, 0}}, 2},
        MarksCase{"DrawnWithATimeKeepsIt",
                  {{SpinSource::DRAWN, 5}, {SpinSource::ENTERED, 6}},
                  1 + 1 + 1 + 1},
        MarksCase{
            "TheFarthestTimes",
            {{SpinSource::ENTERED, MAX}, {SpinSource::ENTERED, MIN}, {SpinSource::ENTERED, MAX}},
            1 + 10 + 1 + 1 + 1 + 1}),
    veltrix::test::caseName);

// The difference of two extremes does not fit in 64 signed bits. It may wrap, as long as applying
// it wraps back to `to`. A step of -1 becomes 1 and +1 becomes 2, which keeps small steps short in
// either direction.
TEST(MarkPackingTest, ZigzagRoundTripsEveryPairOfExtremes) {
    const std::int64_t values[] = {MIN, MIN + 1, -1, 0, 1, MAX - 1, MAX};
    for (std::int64_t from : values)
        for (std::int64_t to : values)
            EXPECT_EQ(applyZigzagDelta(from, zigzagDelta(from, to)), to) << from << " -> " << to;
    EXPECT_EQ(zigzagDelta(10, 9), 1u);
    EXPECT_EQ(zigzagDelta(9, 10), 2u);
}

struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
};
VELTRIX_NAMED_CASES(MarkDamageTest, DamageCase);

TEST_P(MarkDamageTest, DamagedMarksAreRefusedNamingTheByte) {
    std::vector<SpinMark> back;
    try {
        unpackMarks(GetParam().bytes, back);
        FAIL() << "accepted";
    } catch (const MarkError& error) {
        EXPECT_STREQ(error.what(), GetParam().says);
    }
}

// Bytes are counted from 0, and a fault in a time is reported at the byte of its mark, not where
// the time breaks off. Nine bytes of seven bits make 63, so a tenth has room for a single bit
// more.
INSTANTIATE_TEST_SUITE_P(
    Marks, MarkDamageTest,
    ::testing::Values(DamageCase{"SourceOfNone", {0x00, 0x03}, "byte 1 is no spin's mark"},
                      DamageCase{"HighBitsSet", {0x40}, "byte 0 is no spin's mark"},
                      DamageCase{"TimeCutShort",
                                 {0x04, 0x80},
                                 "the time of the mark at byte 0 is cut short or too long"},
                      DamageCase{"TimeMissing",
                                 {0x02, 0x04},
                                 "the time of the mark at byte 1 is cut short or too long"},
                      DamageCase{"TimeOverSixtyFourBits",
                                 {0x04, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02},
                                 "the time of the mark at byte 0 is cut short or too long"}),
    veltrix::test::caseName);

// The cursor gives no times but must still step over their bytes to reach the next mark.
TEST(MarkCursorTest, GivesEachSourceAndStopsAtTheEnd) {
    std::vector<SpinMark> marks = {{SpinSource::ENTERED, T},
                                   {SpinSource::DRAWN, 0},
                                   {SpinSource::OPENED, 9},
                                   {SpinSource::ENTERED, MIN}};
    std::vector<std::uint8_t> packed;
    packMarks(marks, packed);
    MarkCursor cursor(packed);
    SpinSource source{};
    for (const SpinMark& mark : marks) {
        ASSERT_TRUE(cursor.next(source));
        EXPECT_EQ(source, mark.source);
    }
    EXPECT_FALSE(cursor.next(source));
    // Cut inside the last time: that mark is not given.
    packed.pop_back();
    // The last time takes several bytes, so dropping one leaves its mark incomplete: three of the
    // four are given, then false, with no exception.
    MarkCursor cut(packed);
    int given = 0;
    while (cut.next(source)) ++given;
    EXPECT_EQ(given, 3);
}

}  // namespace
}  // namespace veltrix::archive
