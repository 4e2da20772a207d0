// The whole recorded permanence at the table under both progressions and every track-bar
// position, with the engine's promises checked after every spin and a RESET whenever the carnet
// is full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_source.h"
#include "engine_invariants.h"
#include "named_cases.h"
#include "permanence_reader.h"
#include "table.h"

namespace veltrix {
namespace {

// Only each event's value is kept, so the recording must hold spins alone; a reset in it would be
// played as a number.
std::vector<std::int32_t> permanence() {
    formats::FileByteSource file(EXAMPLES_DIR "/wiesbaden-t1.txt");
    formats::PermanenceReader reader(file.name(), file);
    std::vector<std::int32_t> spins;
    while (const auto event = reader.next()) spins.push_back(event->value);
    return spins;
}

// The name is a std::string because everyRun builds it.
struct Run {
    std::string name;
    Progression progression;
    std::int32_t rid;
};

VELTRIX_NAMED_CASES(LongRunTest, Run);

TEST_P(LongRunTest, EveryPromiseHoldsAfterEverySpin) {
    // Static, so the file is read once and shared by the runs in this process.
    static const std::vector<std::int32_t> spins = permanence();
    // Without the exact count, a cut or empty recording would pass after checking little or
    // nothing.
    ASSERT_EQ(spins.size(), 187630u);
    Table table(Table::Memory::NONE, 0);
    table.selectProgression(GetParam().progression);
    table.setRid(GetParam().rid);
    table.setChances({true, true, true});
    for (std::size_t i = 0; i < spins.size(); ++i) {
        // A full carnet does not take the spin, so the same number is played again after the RESET
        // and none is lost.
        if (table.spin(spins[i]) == SpinOutcome::CARNET_FULL) {
            table.RESET();
            ASSERT_EQ(table.spin(spins[i]), SpinOutcome::ACCEPTED);
        }
        const auto broken = brokenInvariant(table.engine());
        // Stops at the first broken promise, since later ones may only follow from it; spins are
        // counted from 1.
        ASSERT_FALSE(broken) << "spin " << i + 1 << ": " << *broken;
    }
    // A RESET comes only when a further spin meets a full carnet, hence the whole division: at a
    // capacity of 1000, 187630 spins would make 187. A length that is an exact multiple would make
    // one fewer.
    EXPECT_EQ(table.resetCount(),
              static_cast<std::int64_t>(spins.size() / Engine::CARNET_CAPACITY));
}

// Pairs each progression with every position, both ends included; joining the two in the name
// keeps the test names distinct, as gtest requires.
std::vector<Run> everyRun() {
    std::vector<Run> runs;
    for (Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        for (std::int32_t rid = Engine::RID_MIN; rid <= Engine::RID_MAX; ++rid)
            runs.push_back({std::string(progression == Progression::IMBATTIBILE ? "Imbattibile"
                                                                                : "Martingala") +
                                "Rid" + std::to_string(rid),
                            progression, rid});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Permanence, LongRunTest, ::testing::ValuesIn(everyRun()), test::caseName);

}  // namespace
}  // namespace veltrix
