/*
 * Packs each spin's carnet row into a small fixed record and rebuilds it exactly on reading.
 * push_back compares the row with last_, the books of the row before, and stores how net and
 * turnover moved rather than their values; step replays that move forwards, so those two figures
 * can be rebuilt only from the books before. These come from the anchor at or below the row,
 * through booksAfter, or from the row an iterator holds. packed_, anchors_, wide_ and last_ have
 * to describe the same rows, so push_back and truncate change them together.
 */
#include "spin_records.h"

#include <algorithm>
#include <limits>

namespace veltrix {

namespace {

constexpr std::uint32_t BITS_PER_PAIR = 6;
constexpr std::uint32_t FIELD = 3;  // two bits
// Fits the two-bit field but is never stored: a row that yields it is kept whole instead.
constexpr std::uint32_t NO_CODE = 3;
// Pair 2's settlement starts at bit 6 * 2 + 4 = 16, so three pairs fill bits 0 to 17 and leave bit
// 31 free for WIDE.
constexpr std::uint32_t OUTCOME_SHIFT = 0, ADVISED_SHIFT = 2, SETTLEMENT_SHIFT = 4;

// How a row's net and turnover follow from the row before.
enum Settlement : std::uint32_t { UNSETTLED = 0, WON = 1, LOST = 2 };

// 0 for no letter, 1 and 2 for the pair's sides, NO_CODE for anything else.
std::uint32_t letterCode(std::size_t pair, char letter) {
    if (letter == 0) return 0;
    if (letter == CHANCE_FAMILY[pair].first.letter.front()) return 1;
    if (letter == CHANCE_FAMILY[pair].second.letter.front()) return 2;
    return NO_CODE;
}

char letterOf(std::size_t pair, std::uint32_t code) {
    if (code == 1) return CHANCE_FAMILY[pair].first.letter.front();
    if (code == 2) return CHANCE_FAMILY[pair].second.letter.front();
    return 0;
}

std::uint32_t field(std::uint32_t codes, std::size_t pair, std::uint32_t shift) {
    return (codes >> (BITS_PER_PAIR * pair + shift)) & FIELD;
}

template <typename Narrow>
bool fits(std::int64_t value) {
    return value >= std::numeric_limits<Narrow>::min() &&
           value <= std::numeric_limits<Narrow>::max();
}

// `after` is `before` moved by `by`, without overflow.
bool movedBy(Amount before, Amount by, Amount after) {
    Amount sum = 0;
    return !__builtin_add_overflow(before, by, &sum) && sum == after;
}

// Which settlement takes net and turnover from the books before to the cells; NO_CODE if none.
std::uint32_t settlementCode(Amount stake, Amount net, Amount turnover,
                             const CarnetPairCells& cells) {
    // With stake 5, net 10 and turnover 20, cells of 15 and 25 give WON, 5 and 25 give LOST. A
    // zero stake moves nothing and ends here as UNSETTLED, which replays to the same figures.
    if (cells.net == net && cells.turnover == turnover) return UNSETTLED;
    if (!movedBy(turnover, stake, cells.turnover)) return NO_CODE;
    if (movedBy(net, stake, cells.net)) return WON;
    // The smallest Amount has no positive counterpart, so negating it would overflow.
    if (stake != std::numeric_limits<Amount>::min() && movedBy(net, -stake, cells.net)) return LOST;
    return NO_CODE;
}

}  // namespace

SpinRecords::Books SpinRecords::booksOf(const CarnetRow& row) {
    Books books;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        books.stake[pair] = row.pairs[pair].stake;
        books.net[pair] = row.pairs[pair].net;
        books.turnover[pair] = row.pairs[pair].turnover;
    }
    return books;
}

void SpinRecords::push_back(std::int32_t n, const CarnetRow& row) {
    const std::size_t index = packed_.size();
    Packed packed{};
    bool narrow =
        fits<std::uint8_t>(n) && fits<std::uint8_t>(row.perm) && fits<std::uint16_t>(row.rowNumber);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const CarnetPairCells& cells = row.pairs[pair];
        const std::uint32_t outcome = letterCode(pair, cells.outcome);
        const std::uint32_t advised = letterCode(pair, cells.advised);
        const std::uint32_t settlement =
            settlementCode(last_.stake[pair], last_.net[pair], last_.turnover[pair], cells);
        narrow = narrow && outcome != NO_CODE && advised != NO_CODE && settlement != NO_CODE &&
                 fits<std::int32_t>(cells.stake) && fits<std::int32_t>(cells.balance) &&
                 fits<std::int32_t>(cells.gain);
        // Leaves before the casts below could cut a value that does not fit.
        if (!narrow) break;
        packed.codes |=
            (outcome << OUTCOME_SHIFT | advised << ADVISED_SHIFT | settlement << SETTLEMENT_SHIFT)
            << (BITS_PER_PAIR * pair);
        packed.amounts[3 * pair] = static_cast<std::int32_t>(cells.stake);
        packed.amounts[3 * pair + 1] = static_cast<std::int32_t>(cells.balance);
        packed.amounts[3 * pair + 2] = static_cast<std::int32_t>(cells.gain);
    }
    if (narrow) {
        packed.rowNumber = static_cast<std::uint16_t>(row.rowNumber);
        packed.n = static_cast<std::uint8_t>(n);
        packed.perm = static_cast<std::uint8_t>(row.perm);
    } else {
        // Earlier pairs may already have filled their fields when a later one did not fit; the
        // reset leaves WIDE as the only content.
        packed = Packed{};
        packed.codes = WIDE;
        // Stands before the try because a throw here has nothing to take back. Indexes only grow,
        // which keeps wide_ sorted for the binary searches.
        wide_.push_back({index, {n, row}});
    }
    // A wide row on such an index gets an anchor too, so index / ANCHOR_EVERY finds the right one
    // whatever the rows are.
    const bool anchored = index % ANCHOR_EVERY == 0;
    try {
        if (anchored) {
            const Books books = booksOf(row);
            anchors_.push_back({books.net[0], books.net[1], books.net[2], books.turnover[0],
                                books.turnover[1], books.turnover[2]});
        }
        // If this throws at index 64, there are 2 anchors against 64 / 64 = 1 and the new one is
        // removed; had the anchor's own push thrown, there would be 1 and none is removed.
        packed_.push_back(packed);
    } catch (...) {
        // Out of memory: the spin is not kept, and nothing else changed.
        if (anchored && anchors_.size() > packed_.size() / ANCHOR_EVERY) anchors_.pop_back();
        if (!narrow) wide_.pop_back();
        throw;
    }
    // Moved on only once the row is kept, so after a failed push it still matches the last row
    // held.
    last_ = booksOf(row);
}

SpinRecords::Books SpinRecords::step(std::size_t index, const Books& before) const {
    const Packed& packed = packed_[index];
    // A wide row carries its own net and turnover, so `before` is not needed and a walk continues
    // exactly from here.
    if ((packed.codes & WIDE) != 0) return booksOf(wide(index).row);
    Books books;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        books.stake[pair] = packed.amounts[3 * pair];
        // push_back checked that these sums do not overflow.
        const Amount stake = before.stake[pair];
        switch (field(packed.codes, pair, SETTLEMENT_SHIFT)) {
            case WON:
                books.net[pair] = before.net[pair] + stake;
                books.turnover[pair] = before.turnover[pair] + stake;
                break;
            case LOST:
                books.net[pair] = before.net[pair] - stake;
                books.turnover[pair] = before.turnover[pair] + stake;
                break;
            default:
                books.net[pair] = before.net[pair];
                books.turnover[pair] = before.turnover[pair];
                break;
        }
    }
    return books;
}

// For row 130 the anchor is 130 / 64 = 2, at row 128; step then runs for rows 129 and 130. The
// index must be below size().
SpinRecords::Books SpinRecords::booksAfter(std::size_t index) const {
    const std::size_t anchor = index / ANCHOR_EVERY;
    std::size_t at = anchor * ANCHOR_EVERY;
    // The anchored row's stakes, from the row, with the net and turnover the anchor holds.
    Books books = step(at, Books{});
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        books.net[pair] = anchors_[anchor][pair];
        books.turnover[pair] = anchors_[anchor][CHANCE_PAIRS + pair];
    }
    while (at < index) books = step(++at, books);
    return books;
}

SpinRecord SpinRecords::decode(std::size_t index, const Books& before) const {
    const Packed& packed = packed_[index];
    if ((packed.codes & WIDE) != 0) return wide(index);
    const Books books = step(index, before);
    SpinRecord record;
    record.n = packed.n;
    record.row.rowNumber = packed.rowNumber;
    record.row.perm = packed.perm;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        CarnetPairCells& cells = record.row.pairs[pair];
        cells.outcome = letterOf(pair, field(packed.codes, pair, OUTCOME_SHIFT));
        cells.advised = letterOf(pair, field(packed.codes, pair, ADVISED_SHIFT));
        cells.stake = books.stake[pair];
        cells.balance = packed.amounts[3 * pair + 1];
        cells.gain = packed.amounts[3 * pair + 2];
        cells.net = books.net[pair];
        cells.turnover = books.turnover[pair];
    }
    return record;
}

const SpinRecord& SpinRecords::wide(std::size_t index) const {
    const auto found =
        std::lower_bound(wide_.begin(), wide_.end(), index,
                         [](const Wide& wide, std::size_t wanted) { return wide.index < wanted; });
    return found->record;  // every row marked WIDE has its entry
}

// The walk from the anchor carries the books alone, and the row itself is read once.
SpinRecord SpinRecords::operator[](std::size_t index) const {
    if (index % ANCHOR_EVERY != 0) return decode(index, booksAfter(index - 1));
    // From zero books, net and turnover come out as this row's move alone, unless the row is wide;
    // the anchor's figures replace them in both cases. Letters, stake, balance and gain do not
    // depend on the books before.
    SpinRecord record = decode(index, Books{});
    const auto& anchored = anchors_[index / ANCHOR_EVERY];
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        record.row.pairs[pair].net = anchored[pair];
        record.row.pairs[pair].turnover = anchored[CHANCE_PAIRS + pair];
    }
    return record;
}

std::int32_t SpinRecords::number(std::size_t index) const {
    const Packed& packed = packed_[index];
    return (packed.codes & WIDE) != 0 ? wide(index).n : packed.n;
}

char SpinRecords::outcome(std::size_t index, std::size_t pair) const {
    const Packed& packed = packed_[index];
    if ((packed.codes & WIDE) != 0) return wide(index).row.pairs[pair].outcome;
    return letterOf(pair, field(packed.codes, pair, OUTCOME_SHIFT));
}

SpinRecords::const_iterator SpinRecords::begin() const {
    return from(0);
}

SpinRecords::const_iterator SpinRecords::end() const {
    return {this, size()};
}

SpinRecords::const_iterator SpinRecords::from(std::size_t index) const {
    // Iterators compare by index, so one placed past size() would never meet end(); the clamp
    // makes it equal to end().
    return {this, std::min(index, size())};
}

void SpinRecords::truncate(std::size_t count) {
    if (count >= size()) return;
    packed_.erase(packed_.begin() + static_cast<std::ptrdiff_t>(count), packed_.end());
    // Rounds up, since a partly filled block still needs its anchor: 65 spins keep (65 + 63) / 64
    // = 2, and 64 keep 1.
    anchors_.erase(
        anchors_.begin() + static_cast<std::ptrdiff_t>((count + ANCHOR_EVERY - 1) / ANCHOR_EVERY),
        anchors_.end());
    const auto kept =
        std::lower_bound(wide_.begin(), wide_.end(), count,
                         [](const Wide& wide, std::size_t wanted) { return wide.index < wanted; });
    wide_.erase(kept, wide_.end());
    // The next push_back measures its row against these books, so they must be those of the row
    // that is now last, or zero when none is left.
    last_ = count > 0 ? booksAfter(count - 1) : Books{};
}

void SpinRecords::reserve(std::size_t count) {
    packed_.reserve(count);
    // The extra one covers a partly filled last block: 65 spins need 65 / 64 + 1 = 2 anchors.
    anchors_.reserve(count / ANCHOR_EVERY + 1);
}

SpinRecords::const_iterator::const_iterator(const SpinRecords* records, std::size_t index)
    : records_(records), index_(index) {
    // The one walk of an iteration happens here, when the start is not on an anchor; an end
    // iterator reads no row.
    if (index_ < records_->size()) current_ = (*records_)[index_];
}

SpinRecords::const_iterator& SpinRecords::const_iterator::operator++() {
    ++index_;
    // current_ still holds the previous row while decode runs and supplies its books. On reaching
    // the end it keeps the last row's values.
    if (index_ < records_->size()) current_ = records_->decode(index_, booksOf(current_.row));
    return *this;
}

}  // namespace veltrix
