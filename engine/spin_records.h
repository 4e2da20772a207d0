#pragma once
// Every spin of a session with the carnet row it showed, kept small: the window holds millions
// of them after a long Open. A row as CarnetRow spells it takes 160 bytes; here it takes 44:
//
//   - the number, perm and row number in 4 bytes, the six letters in 2 bits each;
//   - stake, balance and gain of each pair in 32 bits;
//   - net and turnover not at all: from one spin to the next they move by the stake the row
//     before advised, won or lost, or not at all, so 2 bits a pair say which, and the exact
//     values of every ANCHOR_EVERY-th row let any row be read back by walking from there.
//
// A row any of this does not fit (an amount past 32 bits, a net that moved otherwise, a letter
// of no side) is kept whole beside the others, so every value reads back exact at any size.
// Reading a row back costs a walk of up to ANCHOR_EVERY - 1 rows; reading rows in order with
// an iterator costs one step each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "carnet.h"

namespace veltrix {

struct SpinRecord {
    std::int32_t n = 0;
    CarnetRow row;
};

class SpinRecords {
  public:
    // Rows between two exact copies of the net and turnover: a row read back walks up to 63
    // rows (a few hundred instructions), and the copies cost 0.75 bytes a row.
    static constexpr std::size_t ANCHOR_EVERY = 64;

    class const_iterator;

    std::size_t size() const { return packed_.size(); }
    bool empty() const { return packed_.empty(); }
    std::size_t capacity() const { return packed_.capacity(); }

    // The spin at `index`, below size(), with its row exactly as it was added.
    SpinRecord operator[](std::size_t index) const;
    SpinRecord back() const { return (*this)[size() - 1]; }
    // The spin's number, and a pair's outcome letter in its row, alone: no walk.
    std::int32_t number(std::size_t index) const;
    char outcome(std::size_t index, std::size_t pair) const;

    // The spins in order, from the first or from `index` (at most size()).
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator from(std::size_t index) const;

    void push_back(std::int32_t n, const CarnetRow& row);
    // Keeps the first `count` spins (count <= size()).
    void truncate(std::size_t count);
    void clear() { truncate(0); }
    // Room for `count` spins in all. Throws as std::vector::reserve.
    void reserve(std::size_t count);

  private:
    struct Packed {
        std::array<std::int32_t, 3 * CHANCE_PAIRS> amounts;  // stake, balance, gain of each pair
        std::uint32_t codes;  // per pair: outcome, advised, settlement, 2 bits each; WIDE
        std::uint16_t rowNumber;
        std::uint8_t n;
        std::uint8_t perm;
    };
    static_assert(sizeof(Packed) == 44, "44 bytes a spin");
    static constexpr std::uint32_t WIDE = std::uint32_t{1} << 31;  // the row lies in wide_

    // What a row's net and turnover follow from: the running figures and the stakes advised.
    struct Books {
        std::array<Amount, CHANCE_PAIRS> stake{}, net{}, turnover{};
    };
    struct Wide {
        std::size_t index = 0;
        SpinRecord record;
    };

    static Books booksOf(const CarnetRow& row);
    // The books of the row at `index` given those of the row before it (all zero before the
    // first), and those after row `index` walked from its anchor.
    Books step(std::size_t index, const Books& before) const;
    Books booksAfter(std::size_t index) const;
    // The row at `index` given the books of the row before it.
    SpinRecord decode(std::size_t index, const Books& before) const;
    const SpinRecord& wide(std::size_t index) const;

    std::vector<Packed> packed_;
    std::vector<std::array<Amount, 2 * CHANCE_PAIRS>> anchors_;  // net, turnover of every 64th
    std::vector<Wide> wide_;                                     // by increasing index
    Books last_;                                                 // the books of the last row
};

// Reads the rows one after the other, each from the one before: no walk.
class SpinRecords::const_iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SpinRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const SpinRecord*;
    using reference = const SpinRecord&;

    const_iterator() = default;
    reference operator*() const { return current_; }
    pointer operator->() const { return &current_; }
    const_iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

  private:
    friend class SpinRecords;
    const_iterator(const SpinRecords* records, std::size_t index);

    const SpinRecords* records_ = nullptr;
    std::size_t index_ = 0;
    SpinRecord current_;
};

}  // namespace veltrix
