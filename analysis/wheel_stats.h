#pragma once
// What a permanence says about the wheel itself, apart from any system: how often each number,
// dozen, column and even-money side came, how long each has been away, and the runs of each
// pair's letters. One WheelStats is fed one spin at a time, at a cost that does not depend on
// how many came before (at most six groups and three pairs change per spin), and it holds no
// spin, so it has no length limit. Undo and Open rebuild it from the session's spins, which
// costs one add per spin (about 2 ms for 200,000).
//
//   add(n)          -> hits, absences (per group), runs (per pair)
//   group(g)        -> GroupFigures: hits, expected, z, absence, longest absence
//   runs(pair)      -> PairRuns: the runs over the non-zero spins, the current one included
//
// The tests built on these counts are in wheel_tests.h.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "chance_family.h"
#include "rout.h"
#include "spin_records.h"

namespace veltrix::analysis {

inline constexpr std::size_t POCKETS = WHEEL_MAX + 1;

// The pockets of a single-zero wheel in the order they sit, from zero.
inline constexpr std::array<std::int32_t, POCKETS> WHEEL_ORDER{
    0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
    5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

// The groups counted, in the order of the groups table: numbers 0..36, dozens D1..D3, columns
// C1..C3, then the sides R, N, M, P, O, E (red, black, manque 1-18, passe 19-36, odd, even).
enum class GroupKind : std::uint8_t { NUMBER, DOZEN, COLUMN, SIDE };
inline constexpr std::size_t FIRST_DOZEN = POCKETS;
inline constexpr std::size_t FIRST_COLUMN = FIRST_DOZEN + 3;
inline constexpr std::size_t FIRST_SIDE = FIRST_COLUMN + 3;
inline constexpr std::size_t GROUPS = FIRST_SIDE + 6;

struct GroupInfo {
    GroupKind kind = GroupKind::NUMBER;
    std::string_view table;     // "number", "dozen", "column", "side"
    std::string_view name;      // "0".."36", "D1", "C3", "R"
    std::uint32_t pockets = 1;  // of the 37: 1, 12 or 18
};
// group < GROUPS.
const GroupInfo& groupInfo(std::size_t group);

struct GroupFigures {
    std::uint64_t hits = 0;
    double expected = 0;  // n·p over every spin, zeros included, p = pockets/37
    double z = 0;         // (hits - n·p) / sqrt(n·p·(1-p)); 0 when there is no spin
    // Spins since it last came: 0 when it came on the latest spin, every spin when never.
    std::uint64_t absence = 0;
    // The longest stretch without it: before its first hit, between hits, and the current one.
    std::uint64_t longestAbsence = 0;
};

// The runs of one pair's letters over the non-zero spins: zero has no letter, and neither ends
// nor lengthens a run. The current run counts as a run of its present length, so the table of
// lengths describes the letters as they stand, as the expected counts do.
struct PairRuns {
    std::uint64_t letters = 0;       // N, the non-zero spins
    std::uint64_t firstLetters = 0;  // of them, the pair's first letter (N, P or E)
    std::uint64_t runs = 0;          // the current run included
    char currentLetter = 0;          // 0 before the first non-zero spin
    std::uint64_t currentRun = 0;
    std::uint64_t longestRun = 0;

    // Runs of exactly `length` letters, the current one included; 0 for length 0.
    std::uint64_t observed(std::uint64_t length) const;

    // Finished runs by length - 1; grows to the longest finished run.
    std::vector<std::uint64_t> finished;
};

// The expected count of runs of exactly `length` among `letters` letters of probability 1/2 each,
// the runs at both ends included: (N - k + 3) / 2^(k+1) for k < N, 2 / 2^N for k = N, 0 past N.
double expectedRuns(std::uint64_t letters, std::uint64_t length);

class WheelStats {
  public:
    WheelStats() = default;
    // The statistics of these spins, in order. Throws as add() does.
    explicit WheelStats(std::span<const std::int32_t> spins);
    explicit WheelStats(const SpinRecords& spins);

    // One spin, 0..36. Throws std::out_of_range, naming the number, for any other, and then
    // changes nothing.
    void add(std::int32_t number);
    // The spins in order. Throws std::out_of_range naming the first bad one and its place (1 for
    // the first); the spins before it stay counted.
    void add(std::span<const std::int32_t> spins);
    // The session's spins from `from` on; throws as add(span).
    void add(const SpinRecords& spins, std::size_t from = 0);

    // Every spin fed, zeros included.
    std::uint64_t spins() const { return spins_; }
    std::uint64_t zeros() const { return groups_[0].hits; }
    std::uint64_t nonZeroSpins() const { return spins_ - zeros(); }

    // group < GROUPS and pair < CHANCE_PAIRS; std::out_of_range otherwise.
    std::uint64_t hits(std::size_t group) const { return groups_.at(group).hits; }
    GroupFigures group(std::size_t group) const;
    const PairRuns& runs(ChancePair pair) const { return runs_.at(pair); }
    // The hits of each number, by number.
    std::array<std::uint64_t, POCKETS> numberCounts() const;

  private:
    struct Group {
        std::uint64_t hits = 0;
        std::uint64_t lastHit = 0;  // the spin, counted from 1; 0 for never
        std::uint64_t longestClosed = 0;
    };
    void addLetter(ChancePair pair, char letter);

    std::uint64_t spins_ = 0;
    std::array<Group, GROUPS> groups_{};
    std::array<PairRuns, CHANCE_PAIRS> runs_{};
};

}  // namespace veltrix::analysis
