/*
 * Keeps running counts over roulette spins, without storing the spins. Tables built at compile
 * time give, for each number, the groups it belongs to and its letter in each pair, so counting a
 * spin is a lookup and a few updates. The constructors and the bulk adds end in the single-number
 * add, which updates hits and gaps per group, then passes the letters of a non-zero number on to
 * the run counts. Spins must be fed in the order they came, since gaps and runs depend on it. The
 * reading methods derive expected counts, z and current absences on request.
 */
#include "wheel_stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace veltrix::analysis {

namespace {

constexpr std::array<std::string_view, POCKETS> NUMBER_NAMES{
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
    "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25",
    "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36"};
constexpr std::array<std::string_view, 3> DOZEN_NAMES{"D1", "D2", "D3"};
constexpr std::array<std::string_view, 3> COLUMN_NAMES{"C1", "C2", "C3"};
// The sides in the table's order, by their letters.
constexpr std::array<std::string_view, 6> SIDE_NAMES{"R", "N", "M", "P", "O", "E"};

// The pocket counts set here are what group() divides by 37 to get a group's probability.
constexpr std::array<GroupInfo, GROUPS> GROUP_INFO = [] {
    std::array<GroupInfo, GROUPS> info{};
    for (std::size_t n = 0; n < POCKETS; ++n)
        info[n] = {GroupKind::NUMBER, "number", NUMBER_NAMES[n], 1};
    for (std::size_t i = 0; i < 3; ++i) {
        info[FIRST_DOZEN + i] = {GroupKind::DOZEN, "dozen", DOZEN_NAMES[i], 12};
        info[FIRST_COLUMN + i] = {GroupKind::COLUMN, "column", COLUMN_NAMES[i], 12};
    }
    for (std::size_t i = 0; i < SIDE_NAMES.size(); ++i)
        info[FIRST_SIDE + i] = {GroupKind::SIDE, "side", SIDE_NAMES[i], 18};
    return info;
}();

// The index comes from the letter's place in SIDE_NAMES: 'M' is third, so it gives 43 + 2 = 45. A
// letter not found gives GROUPS, one past the last group.
constexpr std::size_t sideGroup(char letter) {
    for (std::size_t i = 0; i < SIDE_NAMES.size(); ++i) {
        if (SIDE_NAMES[i].front() == letter) return FIRST_SIDE + i;
    }
    return GROUPS;
}

// What one number changes: its groups (its own, then its dozen, column and three sides) and
// its letter in each pair. Zero is its own group alone.
struct NumberHits {
    std::array<std::uint8_t, 6> groups{};
    std::uint8_t count = 0;
    std::array<char, CHANCE_PAIRS> letters{};
};

constexpr std::array<NumberHits, POCKETS> NUMBER_HITS = [] {
    std::array<NumberHits, POCKETS> hits{};
    for (std::int32_t n = 0; n <= WHEEL_MAX; ++n) {
        NumberHits& hit = hits[static_cast<std::size_t>(n)];
        hit.groups[hit.count++] = static_cast<std::uint8_t>(n);
        if (n == 0) continue;
        const NumberLabels labels = numberLabels(n);
        const auto label = [&](Label which) { return labels[static_cast<std::size_t>(which)]; };
        // The dozen and column labels are digits, so subtracting '1' gives an offset from 0: dozen
        // '2' is group 37 + 1 = 38.
        hit.groups[hit.count++] =
            static_cast<std::uint8_t>(FIRST_DOZEN + (label(Label::DOZZ) - '1'));
        hit.groups[hit.count++] =
            static_cast<std::uint8_t>(FIRST_COLUMN + (label(Label::COL) - '1'));
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const char letter = label(CHANCE_FAMILY[pair].history);
            hit.letters[pair] = letter;
            hit.groups[hit.count++] = static_cast<std::uint8_t>(sideGroup(letter));
        }
    }
    return hits;
}();

// Every side has its group, and every number its three letters: a letter the side names lack
// would have been given the index GROUPS.
static_assert([] {
    for (const NumberHits& hit : NUMBER_HITS) {
        for (std::size_t i = 0; i < hit.count; ++i) {
            if (hit.groups[i] >= GROUPS) return false;
        }
    }
    return true;
}());

// 2^-exponent, 0 once it is far below the smallest double.
double halfPower(std::uint64_t exponent) {
    constexpr std::uint64_t PAST_ANY_DOUBLE = 1100;
    // The cut comes before the cast, so a huge exponent never reaches the conversion to int.
    return exponent > PAST_ANY_DOUBLE ? 0.0 : std::ldexp(1.0, -static_cast<int>(exponent));
}

// Each spin's number in turn; the message names the place of a bad one.
template <typename NumberOf>
void addEach(WheelStats& stats, std::size_t count, const NumberOf& numberOf) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t n = numberOf(i);
        // Checked here as well as in add(n), because only this loop knows the place of the spin.
        if (n < 0 || n > WHEEL_MAX) {
            throw std::out_of_range("wheel statistics: spin " + std::to_string(i + 1) + " of " +
                                    std::to_string(count) + " is " + std::to_string(n) +
                                    ", not a number 0..36");
        }
        stats.add(n);
    }
}

}  // namespace

const GroupInfo& groupInfo(std::size_t group) {
    return GROUP_INFO.at(group);
}

// The current run is not in `finished` until another letter ends it, so it is added here. With
// finished {2, 1} and a current run of 3, length 2 gives 1 and length 3 gives 0 + 1 = 1.
std::uint64_t PairRuns::observed(std::uint64_t length) const {
    if (length == 0) return 0;
    const std::uint64_t done = length <= finished.size() ? finished[length - 1] : 0;
    return done + (length == currentRun ? 1 : 0);
}

double expectedRuns(std::uint64_t letters, std::uint64_t length) {
    // Lengths past N leave here, before the unsigned subtraction below could wrap.
    if (length == 0 || length > letters) return 0;
    if (length == letters) return 2 * halfPower(letters);
    // For N = 3 the lengths 1, 2 and 3 give 5/4, 4/8 and 2/8, together the 2 runs expected of
    // three letters.
    return static_cast<double>(letters - length + 3) * halfPower(length + 1);
}

WheelStats::WheelStats(std::span<const std::int32_t> spins) {
    add(spins);
}

WheelStats::WheelStats(const SpinRecords& spins) {
    add(spins);
}

void WheelStats::add(std::int32_t number) {
    if (number < 0 || number > WHEEL_MAX) {
        throw std::out_of_range("wheel statistics: " + std::to_string(number) +
                                " is not a spin 0..36");
    }
    // Counted only after the range check, so a rejected number leaves everything as it was.
    const std::uint64_t spin = ++spins_;
    const NumberHits& hit = NUMBER_HITS[static_cast<std::size_t>(number)];
    for (std::size_t i = 0; i < hit.count; ++i) {
        Group& group = groups_[hit.groups[i]];
        // Must come before lastHit is overwritten. A group first hit on spin 3 closes a gap of 3 -
        // 1 - 0 = 2; hit again on spin 7, it closes one of 7 - 1 - 3 = 3.
        group.longestClosed = std::max(group.longestClosed, spin - 1 - group.lastHit);
        group.lastHit = spin;
        ++group.hits;
    }
    if (number == 0) return;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
        addLetter(static_cast<ChancePair>(pair), hit.letters[pair]);
}

void WheelStats::add(std::span<const std::int32_t> spins) {
    addEach(*this, spins.size(), [spins](std::size_t i) { return spins[i]; });
}

void WheelStats::add(const SpinRecords& spins, std::size_t from) {
    // A start past the end becomes the end, so the subtraction below gives 0 and no spin is added.
    // Places in an error message count from this start.
    from = std::min(from, spins.size());
    addEach(*this, spins.size() - from,
            [&spins, from](std::size_t i) { return spins.number(from + i); });
}

void WheelStats::addLetter(ChancePair pair, char letter) {
    PairRuns& runs = runs_[pair];
    ++runs.letters;
    if (letter == CHANCE_FAMILY[pair].first.letter.front()) ++runs.firstLetters;
    if (letter == runs.currentLetter) {
        ++runs.currentRun;
    } else {
        // False only for the pair's first letter, when there is no earlier run to file.
        if (runs.currentRun > 0) {
            // New entries are zero, so lengths skipped over read as no runs. After R R N, finished
            // is {0, 1} and the current run is 1.
            if (runs.finished.size() < runs.currentRun) runs.finished.resize(runs.currentRun);
            ++runs.finished[runs.currentRun - 1];
        }
        runs.currentLetter = letter;
        runs.currentRun = 1;
        // Counted when a run starts, which is why the total includes the current one.
        ++runs.runs;
    }
    runs.longestRun = std::max(runs.longestRun, runs.currentRun);
}

GroupFigures WheelStats::group(std::size_t group) const {
    // The checked access throws for a bad index before GROUP_INFO is read unchecked.
    const Group& counted = groups_.at(group);
    const double p = static_cast<double>(GROUP_INFO[group].pockets) / static_cast<double>(POCKETS);
    const double n = static_cast<double>(spins_);
    GroupFigures figures;
    figures.hits = counted.hits;
    figures.expected = n * p;
    figures.z = spins_ == 0 ? 0.0
                            : (static_cast<double>(counted.hits) - figures.expected) /
                                  std::sqrt(n * p * (1 - p));
    // A group never hit has lastHit 0, so its absence is every spin.
    figures.absence = spins_ - counted.lastHit;
    // The open gap is not in longestClosed until the next hit, so it is compared here.
    figures.longestAbsence = std::max(counted.longestClosed, figures.absence);
    return figures;
}

std::array<std::uint64_t, POCKETS> WheelStats::numberCounts() const {
    std::array<std::uint64_t, POCKETS> counts{};
    // Groups 0 to 36 are the numbers themselves, so the index needs no translation.
    for (std::size_t n = 0; n < POCKETS; ++n) counts[n] = groups_[n].hits;
    return counts;
}

}  // namespace veltrix::analysis
