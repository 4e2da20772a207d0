#include "divobj.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrix {
namespace {

TEST(DiversTest, FreshCellReadsZeroEverywhere) {
    const DIVERS cell;
    EXPECT_EQ(cell.GETCN(), 0);
    EXPECT_EQ(cell.GETVLINT(), 0);
    EXPECT_EQ(cell.GETVLSTR(), "");
    EXPECT_FALSE(cell.GETVLBOOL());
    EXPECT_EQ(cell.GETVLDOUBLE(), 0.0);
    for (std::int32_t ix = DIVERS::FIRST_INDEX; ix <= DIVERS::LAST_INDEX; ++ix) {
        ASSERT_EQ(cell.GETVLAINT(ix), 0) << ix;
        ASSERT_EQ(cell.GETVLASTR(ix), "") << ix;
        ASSERT_FALSE(cell.GETVLABOOL(ix)) << ix;
    }
}

TEST(DiversTest, IndexZeroReadsZeroEvenAfterWrites) {
    DIVERS cell;
    cell.SETVLAINT(3, 1);
    cell.SETVLASTR("R", 1);
    EXPECT_EQ(cell.GETVLAINT(0), 0);
    EXPECT_EQ(cell.GETVLASTR(0), "");
}

TEST(DiversTest, ClearingTheCounterKeepsEveryValue) {
    DIVERS cell;
    cell.SETVLINT(-4);
    cell.SETVLAINT(11, 2);
    cell.SETVLASTR("N", 2);
    for (int i = 0; i < 3; ++i) cell.SETCN();
    EXPECT_EQ(cell.GETCN(), 3);
    cell.SETCNCL();
    EXPECT_EQ(cell.GETCN(), 0);
    EXPECT_EQ(cell.GETVLINT(), -4);
    EXPECT_EQ(cell.GETVLAINT(2), 11);
    EXPECT_EQ(cell.GETVLASTR(2), "N");
}

TEST(DiversTest, LastIndexHoldsItsValueAlone) {
    DIVERS cell;
    cell.SETVLAINT(5, 9999);
    EXPECT_EQ(cell.GETVLAINT(9999), 5);
    EXPECT_EQ(cell.GETVLAINT(9998), 0);
}

TEST(DiversTest, StoredTextIsACopy) {
    DIVERS cell;
    std::string text = "R";
    cell.SETVLASTR(text, 7);
    cell.SETVLSTR(text);
    text = "N";
    EXPECT_EQ(cell.GETVLASTR(7), "R");
    EXPECT_EQ(cell.GETVLSTR(), "R");
}

TEST(DiversTest, WritesOutsideTheArraysAreIgnored) {
    DIVERS cell;
    for (std::int32_t ix : {-1, 0, 10000, 2147483647}) {
        cell.SETVLAINT(9, ix);
        cell.SETVLASTR("X", ix);
        cell.SETVLABOOL(true, ix);
        EXPECT_EQ(cell.GETVLAINT(ix), 0) << ix;
        EXPECT_EQ(cell.GETVLASTR(ix), "") << ix;
        EXPECT_FALSE(cell.GETVLABOOL(ix)) << ix;
    }
    EXPECT_EQ(cell.GETVLAINT(1), 0);
    EXPECT_EQ(cell.GETVLAINT(9999), 0);
}

}  // namespace
}  // namespace veltrix
