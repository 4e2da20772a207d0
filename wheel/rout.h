#pragma once
// rout: the roulette wheel. Classifies each number into the outcome letters of the three
// even-money pairs (colour, passe/manque, parity) plus dozen and column, and keeps the history
// of non-zero spins that the betting systems look back over. Zero has no letter and leaves no
// trace here.
//
// The history is a ring of the latest HISTORY_CAPACITY spins (a power of two, more than the
// 9,909 a run is promised), so a run may go on for ever without stepping out of bounds. The
// systems read the runs counted as spins arrive (run()), never the ring. The spin counter keeps
// counting past the ring, so indexes stay those of an unbounded history; an index that has rolled
// out of the ring, or was never written, reads as the empty text.

#include <array>
#include <cstdint>
#include <string_view>

namespace veltrix {

// Stake-box selectors: the number of the stake box (Edit7..Edit12) that shows each side.
inline constexpr std::int32_t XR = 7;   // red
inline constexpr std::int32_t XN = 8;   // black
inline constexpr std::int32_t XO = 9;   // odd
inline constexpr std::int32_t XE = 10;  // even
inline constexpr std::int32_t XM = 11;  // manque, 1/18
inline constexpr std::int32_t XP = 12;  // passe, 19/36

inline constexpr std::int32_t WHEEL_MAX = 36;  // numbers run 0..36, zero included

// The five labels recorded per spin. Letters are stored as their one character ('R', 'N',
// 'M', 'P', 'O', 'E'); dozens and columns as '1'..'3'; 0 means none.
enum class Label : std::size_t { RN, PM, OE, DOZZ, COL };

// The red numbers and the black ones; zero is neither.
inline constexpr std::array<std::int32_t, 18> RED_NUMBERS{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                          19, 21, 23, 25, 27, 30, 32, 34, 36};
inline constexpr std::array<std::int32_t, 18> BLACK_NUMBERS{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                                            20, 22, 24, 26, 28, 29, 31, 33, 35};

// A number's five labels, indexed by Label, as the history stores them; all 0 for zero and for
// anything outside 1..36. The wheel statistics classify numbers with it, so that they and the
// systems cannot disagree on what a number is.
using NumberLabels = std::array<char, 5>;
constexpr NumberLabels numberLabels(std::int32_t n) {
    NumberLabels labels{};
    if (n < 1 || n > WHEEL_MAX) return labels;
    bool red = false;
    for (const std::int32_t r : RED_NUMBERS) red = red || r == n;
    labels[static_cast<std::size_t>(Label::RN)] = red ? 'R' : 'N';
    labels[static_cast<std::size_t>(Label::PM)] = n <= 18 ? 'M' : 'P';
    labels[static_cast<std::size_t>(Label::OE)] = n % 2 > 0 ? 'O' : 'E';
    labels[static_cast<std::size_t>(Label::DOZZ)] = static_cast<char>('1' + (n - 1) / 12);
    // 1, 4, ... is the first column
    labels[static_cast<std::size_t>(Label::COL)] = static_cast<char>('1' + (n - 1) % 3);
    return labels;
}

class Rout {
  public:
    static constexpr std::int64_t HISTORY_CAPACITY = 16384;
    static constexpr int TABLE_SLOTS = 20;  // slots 19 and 20 stay 0

    Rout() : history_{} {}
    // With its engine, as a checkpoint for undo or the start of a study's session. Only the
    // entries an index still reaches are copied: the ring is 80 KB, and a study copies a fresh
    // table, whose ring is empty, for every session.
    Rout(const Rout& other);
    Rout& operator=(const Rout&) = delete;

    // Start-up fills; both leave the spin counter at 0.
    void SETTBNN();
    void SETTBRR();
    const std::array<std::int32_t, TABLE_SLOTS>& TBRR() const { return TBRR_; }
    const std::array<std::int32_t, TABLE_SLOTS>& TBNN() const { return TBNN_; }

    // Records one spin 0..36; zero (or anything outside 1..36) records nothing.
    void SETALL(std::int32_t NUM);

    // Readers of the history; the texts are static, so the views never dangle.
    std::string_view GETRNX(std::int64_t IX) const { return text(Label::RN, IX); }
    std::string_view GETPMX(std::int64_t IX) const { return text(Label::PM, IX); }
    std::string_view GETOEX(std::int64_t IX) const { return text(Label::OE, IX); }
    std::string_view GETDOZZ(std::int64_t IX) const { return text(Label::DOZZ, IX); }
    std::string_view GETCOL(std::int64_t IX) const { return text(Label::COL, IX); }

    // The engine's look-back: the stored character of a label, 0 where there is none.
    char code(Label label, std::int64_t IX) const {
        if (IX < 1 || IX > CN || IX <= CN - HISTORY_CAPACITY) return 0;
        return history_[slot(IX)][static_cast<std::size_t>(label)];
    }

    // The stored character of a label for the latest spin, 0 before the first.
    char latest(Label label) const { return latest_[static_cast<std::size_t>(label)]; }

    // How many spins in a row, up to the latest, show the latest spin's letter of a pair (RN,
    // PM or OE); 0 before the first spin, and for the dozen and column labels. The systems ask
    // whether the latest two or five spins agree once or twice a spin each, and this answers
    // without reading the ring back.
    std::int64_t run(Label label) const { return runs_[static_cast<std::size_t>(label)]; }

    void SETCN() { ++CN; }
    std::int64_t GETCN() const { return CN; }
    // Clears the counter and the runs; the ring keeps its entries, which no index reaches.
    void SETCNCL() {
        CN = 0;
        runs_ = {};
        latest_ = {};
    }

  private:
    using Entry = NumberLabels;
    static_assert((HISTORY_CAPACITY & (HISTORY_CAPACITY - 1)) == 0, "the ring index is a mask");
    static std::size_t slot(std::int64_t IX) {
        return static_cast<std::size_t>((IX - 1) & (HISTORY_CAPACITY - 1));
    }
    // Passe/manque, parity, dozen and column of every number; zero has none. The colour comes
    // with the start-up fills of the tables, as the designed start-up does.
    static constexpr std::array<Entry, WHEEL_MAX + 1> labelsBesidesColour() {
        std::array<Entry, WHEEL_MAX + 1> labels{};
        for (std::int32_t n = 1; n <= WHEEL_MAX; ++n) {
            Entry& entry = labels[static_cast<std::size_t>(n)];
            entry = numberLabels(n);
            entry[static_cast<std::size_t>(Label::RN)] = 0;
        }
        return labels;
    }

    std::string_view text(Label label, std::int64_t IX) const;

    std::int64_t CN = 0;
    std::array<std::int32_t, TABLE_SLOTS> TBRR_{};
    std::array<std::int32_t, TABLE_SLOTS> TBNN_{};
    // The labels of each number, its colour added when the tables are filled, so that recording
    // a spin is one copy: no search of the tables, no arithmetic.
    std::array<Entry, WHEEL_MAX + 1> labelsOf_ = labelsBesidesColour();
    static constexpr std::size_t PAIR_LABELS = 3;  // RN, PM and OE come first
    std::array<std::int64_t, 5> runs_{};           // by Label; only the pairs' are counted
    Entry latest_{};  // the latest spin's labels, as in the ring: read by every system every spin
    std::array<Entry, HISTORY_CAPACITY> history_;  // beyond the reachable entries, never read
};

}  // namespace veltrix
