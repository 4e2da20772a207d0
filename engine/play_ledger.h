#pragma once
// The ledger of play: what the player played, as distinct from what the engine settled. The
// engine settles all three pairs on every spin, whoever drew it and whatever the switches; the
// ledger keeps, for each spin of a session, where it came from, when it was entered, and the
// bets it settled that count as the player's:
//
//   - a bet counts when its stake box was lit for the player (its pair switched on when the
//     spin before showed the advice) and an entered spin settles it;
//   - a zero that takes a pending bet counts as a bet settled and lost;
//   - spins drawn by RND and spins read by Open settle nothing that counts.
//
// VELTRIX never knows what the player really staked: every figure built on the ledger is as if
// every advised bet was placed.
//
// The ledger runs beside a Table that keeps its session (Table::Memory::SESSION): one entry per
// spin of Table::spins(), read off the rows the spins showed. The front end tells it of every
// spin, undo, redo and Open, after the Table has done it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "amounts.h"
#include "chance_family.h"

namespace veltrix {

class Table;

enum class SpinSource : std::uint8_t {
    ENTERED,  // a number key or a typed number
    DRAWN,    // the RND draw
    OPENED,   // read from a file by Open, or a session's spins before a restore could say
};

struct PlayEntry {
    // Seconds since 1970-01-01 UTC, for an entered spin; 0 for the others.
    std::int64_t time = 0;
    // The counted bet of each pair: its stake (0 for none) and its side's letter ("R", "N",
    // "M", "P", "O", "E"; 0 for none).
    std::array<std::int32_t, CHANCE_PAIRS> stake{};
    std::array<char, CHANCE_PAIRS> side{};
    std::int8_t n = 0;
    SpinSource source = SpinSource::OPENED;
    std::uint8_t won = 0;          // bit p: the counted bet of pair p won
    std::uint8_t adviceShown = 0;  // bit p: after this spin, pair p's advice was lit
    std::uint8_t alerts = 0;       // bit p: this entered spin showed a stop alert of pair p

    bool counted(std::size_t pair) const { return stake[pair] != 0; }
    int bets() const;
    Amount turnover() const;
    Amount net() const;
    Amount largestStake() const;

    friend bool operator==(const PlayEntry&, const PlayEntry&) = default;
};

class PlayLedger {
  public:
    // After `table` accepted a spin: its entry, from the spin's row and the one before. A new
    // spin ends what redo could give back.
    void played(const Table& table, SpinSource source, std::int64_t time);
    // After `table` undid or redid an event: the entries follow its spins. An undone spin is
    // no longer played; a redone one is played again as it was first.
    void undone(const Table& table);
    void redone(const Table& table);
    // Every spin of `table`, as read by Open: nothing of them counts.
    void opened(const Table& table);
    // The entries of a session put back whole, as a journal or the archive kept them; they
    // must be as many as the table's spins.
    void restore(const Table& table, std::vector<PlayEntry> entries);
    void clear();
    // The advice after the latest spin was held back (the guard's limits): no box was lit, so
    // the next spin settles nothing that counts.
    void adviceWithheld();
    // The advice held back after the latest spin is shown after all (its stop has ended).
    void adviceShownAgain(const Table& table);

    const std::vector<PlayEntry>& entries() const { return entries_; }
    // The first entry that may have changed since the last call (size() when none did), and
    // the mark set again at size(): a keeper of the ledger's figures redoes only what follows.
    std::size_t takeChangedFrom() { return std::exchange(changedFrom_, entries_.size()); }
    std::size_t size() const { return entries_.size(); }

    // Figures of the entries played so far.
    std::int64_t enteredSpins() const;
    std::int64_t bets() const;
    Amount turnover() const;
    Amount net() const;
    // The time of the first and the latest entered spin; 0 when there is none.
    std::int64_t firstEntered() const;
    std::int64_t lastEntered() const;
    // Where the first entered spin lies, size() when there is none: what the player played
    // starts there, after the spins an Open read.
    std::size_t firstEnteredIndex() const { return std::min(firstEntered_, entries_.size()); }

  private:
    // The advice the window shows after the latest spin follows the switches of now.
    void adviceNowShown(const Table& table);
    void changedAt(std::size_t index) { changedFrom_ = std::min(changedFrom_, index); }

    std::vector<PlayEntry> entries_;
    std::vector<PlayEntry> redo_;  // newest last
    // The table's alerts shown before the latest spin, to tell which pairs that spin alerted.
    std::array<std::int64_t, CHANCE_PAIRS> alertsBefore_{};
    std::size_t changedFrom_ = 0;
    std::size_t firstEntered_ = SIZE_MAX;  // SIZE_MAX: none
    // Looks for the first entered spin from `from` on, when none is known.
    void findFirstEntered(std::size_t from);
};

}  // namespace veltrix
