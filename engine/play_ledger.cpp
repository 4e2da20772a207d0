/*
 * Keeps one entry per spin of a table, recording which advice was on show after it and what it did
 * to the advice shown before it. A spin's bets are worked out by comparing its carnet row with the
 * previous one, limited to the pairs in the mask the previous entry left. The table changes its
 * history first, then played, undone or redone brings entries_ level with it. Undone entries wait
 * in redo_ until they are redone or a new spin drops them.
 */
#include "play_ledger.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "table.h"

namespace veltrix {

namespace {

// Bit number is pair index: switches {true, false, true} give 1 + 4 = 5.
std::uint8_t adviceMask(const std::array<bool, CHANCE_PAIRS>& chances) {
    std::uint8_t mask = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (chances[pair]) mask |= static_cast<std::uint8_t>(1U << pair);
    }
    return mask;
}

}  // namespace

int PlayEntry::bets() const {
    int count = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) count += counted(pair) ? 1 : 0;
    return count;
}

Amount PlayEntry::turnover() const {
    Amount sum = 0;
    for (const std::int32_t s : stake) sum += s;
    return sum;
}

Amount PlayEntry::net() const {
    Amount sum = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        // A clear won bit subtracts the stake, so a stake taken by a zero counts as lost. Stakes
        // 5, 2, 0 with won = 1 give 5 - 2 - 0 = 3.
        sum += (won & (1U << pair)) != 0 ? Amount{stake[pair]} : -Amount{stake[pair]};
    }
    return sum;
}

Amount PlayEntry::largestStake() const {
    return *std::max_element(stake.begin(), stake.end());
}

void PlayLedger::played(const Table& table, SpinSource source, std::int64_t time) {
    const SpinRecords& spins = table.spins();
    // The table must already hold the new spin while entries_ is one short. This also guarantees
    // that entries_.back() below belongs to the spin before.
    if (spins.size() != entries_.size() + 1) {
        throw std::logic_error("the ledger of play is out of step with its table");
    }
    const std::size_t index = spins.size() - 1;
    const SpinRecord spin = spins[index];
    PlayEntry entry;
    entry.n = static_cast<std::int8_t>(spin.n);
    entry.source = source;
    entry.time = source == SpinSource::ENTERED ? time : 0;
    entry.adviceShown = adviceMask(table.settings().chances);
    // A RESET between the two spins idled the boxes: the spin that opens a carnet settles
    // nothing the player was shown.
    if (source == SpinSource::ENTERED && index > 0 && index != table.carnetStart()) {
        const PlayEntry& before = entries_.back();
        const CarnetRow previous = spins[index - 1].row;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            if ((before.adviceShown & (1U << pair)) == 0) continue;
            const CarnetPairCells& now = spin.row.pairs[pair];
            const CarnetPairCells& then = previous.pairs[pair];
            // Turnover and net are running totals, so their change is this spin's bet: turnover
            // 120 to 125 with net -3 to 2 is a stake of 5, won; net falling to -8 leaves the won
            // bit clear.
            const Amount stake = now.turnover - then.turnover;
            // No rise in turnover means no bet was settled. The upper limit, 2^30, also keeps the
            // cast to 32 bits exact.
            if (stake <= 0 || stake > TABLE_MAX_LIMIT || then.advised == 0) continue;
            entry.stake[pair] = static_cast<std::int32_t>(stake);
            entry.side[pair] = then.advised;
            if (now.net > then.net) entry.won |= static_cast<std::uint8_t>(1U << pair);
        }
    }
    if (source == SpinSource::ENTERED) {
        const auto& alerts = table.alertsShown();
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            if (alerts[pair] > alertsBefore_[pair])
                entry.alerts |= static_cast<std::uint8_t>(1U << pair);
        }
    }
    // Taken for spins that were not entered too, so a rise during those is not credited to the
    // next entered spin.
    alertsBefore_ = table.alertsShown();
    changedAt(entries_.size());
    entries_.push_back(entry);
    redo_.clear();
    findFirstEntered(entries_.size() - 1);
}

void PlayLedger::undone(const Table& table) {
    // The latest entry moves first, leaving the earliest undone one at the back of redo_, where
    // redone takes it first and so rebuilds the original order.
    while (entries_.size() > table.spins().size()) {
        redo_.push_back(entries_.back());
        entries_.pop_back();
    }
    changedAt(entries_.size());
    // Before the first entered spin there was none.
    if (firstEntered_ >= entries_.size()) firstEntered_ = SIZE_MAX;
    adviceNowShown(table);
}

void PlayLedger::redone(const Table& table) {
    changedAt(entries_.size());
    const std::size_t from = entries_.size();
    while (entries_.size() < table.spins().size() && !redo_.empty()) {
        entries_.push_back(redo_.back());
        redo_.pop_back();
    }
    findFirstEntered(from);
    adviceNowShown(table);
}

void PlayLedger::opened(const Table& table) {
    clear();
    entries_.reserve(table.spins().size());
    for (auto it = table.spins().begin(); it != table.spins().end(); ++it) {
        PlayEntry entry;
        entry.n = static_cast<std::int8_t>(it->n);
        entries_.push_back(entry);
    }
    // Gives the last entry a mask, so that the next entered spin can settle the advice now on
    // show.
    adviceNowShown(table);
}

void PlayLedger::restore(const Table& table, std::vector<PlayEntry> entries) {
    // Checked before any member changes, so a mismatch leaves the ledger as it was.
    if (entries.size() != table.spins().size()) {
        throw std::invalid_argument("the ledger of play holds " + std::to_string(entries.size()) +
                                    " spins, its session " + std::to_string(table.spins().size()));
    }
    entries_ = std::move(entries);
    redo_.clear();
    alertsBefore_ = table.alertsShown();
    changedFrom_ = 0;
    firstEntered_ = SIZE_MAX;
    findFirstEntered(0);
}

void PlayLedger::clear() {
    entries_.clear();
    redo_.clear();
    alertsBefore_ = {};
    changedFrom_ = 0;
    firstEntered_ = SIZE_MAX;
}

void PlayLedger::findFirstEntered(std::size_t from) {
    // Entries are appended at the end, so an index already found stays the first; undone resets it
    // when its entry is removed.
    if (firstEntered_ != SIZE_MAX) return;
    for (std::size_t i = from; i < entries_.size(); ++i) {
        if (entries_[i].source == SpinSource::ENTERED) {
            firstEntered_ = i;
            return;
        }
    }
}

void PlayLedger::adviceWithheld() {
    if (!entries_.empty() && entries_.back().adviceShown != 0) {
        // With an empty mask, the next call of played skips every pair and records no stake.
        entries_.back().adviceShown = 0;
        changedAt(entries_.size() - 1);
    }
}

void PlayLedger::adviceShownAgain(const Table& table) {
    if (entries_.empty()) return;
    adviceNowShown(table);
    changedAt(entries_.size() - 1);
}

void PlayLedger::adviceNowShown(const Table& table) {
    // The window shows the latest spin's advice anew, with the switches of now.
    if (!entries_.empty()) entries_.back().adviceShown = adviceMask(table.settings().chances);
    alertsBefore_ = table.alertsShown();
}

std::int64_t PlayLedger::enteredSpins() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const PlayEntry& e) { return e.source == SpinSource::ENTERED; });
}

std::int64_t PlayLedger::bets() const {
    std::int64_t sum = 0;
    for (const PlayEntry& e : entries_) sum += e.bets();
    return sum;
}

Amount PlayLedger::turnover() const {
    Amount sum = 0;
    for (const PlayEntry& e : entries_) sum = addAmount(sum, e.turnover());
    return sum;
}

Amount PlayLedger::net() const {
    Amount sum = 0;
    for (const PlayEntry& e : entries_) sum = addAmount(sum, e.net());
    return sum;
}

std::int64_t PlayLedger::firstEntered() const {
    const std::size_t index = firstEnteredIndex();
    return index < entries_.size() ? entries_[index].time : 0;
}

std::int64_t PlayLedger::lastEntered() const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->source == SpinSource::ENTERED) return it->time;
    }
    return 0;
}

}  // namespace veltrix
