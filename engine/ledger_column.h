#pragma once
// A ledger's rows: what one system recorded at each spin of its books, rows 1..9999. A row is
// one record (the number, the outcome letter, the advised side and its stake), written whole
// once a spin: one range check and one 16-byte store instead of four, and a row's cells share a
// cache line. PRM, CHX, MMP and MMT are the columns of these rows, read by the names and rules
// of a DIVERS array: a read outside 1..9999, or of a row never written, gives the empty text
// or 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "amounts.h"
#include "divobj.h"

namespace veltrix {

struct LedgerRow {
    std::int32_t perm = 0;  // PRM: the number of the spin
    char outcome = 0;       // CHX: its letter in this pair, 0 for none
    char advised = 0;       // MMP: the side advised for the next spin, 0 for none
    Amount stake = 0;       // MMT: the stake of that advice, 0 for none
};

class LedgerRows {
  public:
    static constexpr std::int32_t FIRST_ROW = DIVERS::FIRST_INDEX;
    static constexpr std::int32_t LAST_ROW = DIVERS::LAST_INDEX;

    // A row outside 1..9999 is ignored: its slot is ROWS or more (a row below 1 wraps past
    // every slot).
    void write(std::int32_t row, const LedgerRow& value) { rows_.put(slot(row), value); }
    // nullptr for a row outside 1..9999 or never written; a row below 1 wraps past every slot.
    const LedgerRow* find(std::int32_t row) const { return rows_.find(slot(row)); }

  private:
    static constexpr std::size_t ROWS = static_cast<std::size_t>(LAST_ROW - FIRST_ROW + 1);
    static std::size_t slot(std::int32_t row) {
        return static_cast<std::size_t>(static_cast<std::int64_t>(row) - FIRST_ROW);
    }
    GrowingArray<LedgerRow, ROWS> rows_;
};

// A stored letter as its one-character text, or the empty text for 0. The view lives as long as
// the letter is not written again.
inline std::string_view letterText(const char& letter) {
    return letter != 0 ? std::string_view(&letter, 1) : std::string_view{};
}

// A column of the rows: `CELL` of each. It reads the rows of the ledger that holds it, and is
// never copied on its own: a copied ledger binds new columns to its own rows.
template <auto CELL>
class LedgerColumn {
  public:
    explicit LedgerColumn(const LedgerRows& rows) : rows_(rows) {}
    LedgerColumn(const LedgerColumn&) = delete;
    LedgerColumn& operator=(const LedgerColumn&) = delete;

  protected:
    // The cell of `row`, nullptr where LedgerRows::find gives none.
    const auto* find(std::int32_t row) const {
        const LedgerRow* found = rows_.find(row);
        return found != nullptr ? &(found->*CELL) : nullptr;
    }
    // The cell of `row`, or the zero value where there is none.
    auto valueAt(std::int32_t row) const {
        const auto* cell = find(row);
        return cell != nullptr ? *cell : std::remove_cvref_t<decltype(*cell)>{};
    }

  private:
    const LedgerRows& rows_;
};

// Letters ('R', 'N', ...), read back as one-character texts.
template <auto CELL>
class LetterColumn : public LedgerColumn<CELL> {
  public:
    using LedgerColumn<CELL>::LedgerColumn;
    char VLASTR_CHAR(std::int32_t row) const { return this->valueAt(row); }
    std::string_view VLASTR_VIEW(std::int32_t row) const {
        const char* letter = this->find(row);
        return letter != nullptr ? letterText(*letter) : std::string_view{};
    }
    std::string GETVLASTR(std::int32_t row) const { return std::string(VLASTR_VIEW(row)); }
};

template <auto CELL>
class AmountColumn : public LedgerColumn<CELL> {
  public:
    using LedgerColumn<CELL>::LedgerColumn;
    Amount GETVLAINT(std::int32_t row) const { return this->valueAt(row); }
};

// A scalar cell that only ever holds a letter of the pair or the empty text, read like the
// text of a DIVERS: written once a spin as one byte, with no text to pack or clear.
class LetterCell {
  public:
    void SETVLSTR_CHAR(char letter) { letter_ = letter; }
    std::string_view VLSTR_VIEW() const { return letterText(letter_); }
    std::string GETVLSTR() const { return std::string(VLSTR_VIEW()); }

  private:
    char letter_ = 0;
};

}  // namespace veltrix
