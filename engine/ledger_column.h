#pragma once
// The per-row cells of a ledger: the number, outcome letter, advised side and stake of each
// spin. They are read by the names and rules of a DIVERS array (rows 1..9999; a write outside
// is ignored, a read outside or of a row never written gives the empty text or 0), but each
// holds one type only: a letter is its one byte rather than a text, and a row is reached with
// one unsigned compare. The systems write four of these cells and read about as many per spin.

#include <cstdint>
#include <string>
#include <string_view>

#include "amounts.h"
#include "divobj.h"

namespace veltrix {

template <typename T>
class LedgerColumn {
  public:
    static constexpr std::int32_t FIRST_ROW = DIVERS::FIRST_INDEX;
    static constexpr std::int32_t LAST_ROW = DIVERS::LAST_INDEX;

  protected:
    void set(T value, std::int32_t row) {
        const std::size_t at = slot(row);
        if (at < ROWS) rows_.at(at) = value;
    }
    T get(std::int32_t row) const {
        const T* value = rows_.find(slot(row));  // a row below 1 wraps past every stored slot
        return value ? *value : T{};
    }
    const T* find(std::int32_t row) const { return rows_.find(slot(row)); }

  private:
    static constexpr std::size_t ROWS = static_cast<std::size_t>(LAST_ROW - FIRST_ROW + 1);
    static std::size_t slot(std::int32_t row) {
        return static_cast<std::size_t>(static_cast<std::int64_t>(row) - FIRST_ROW);
    }
    GrowingArray<T, ROWS> rows_;
};

// Letters of the pairs ('R', 'N', ...), 0 for none; read back as one-character texts.
class LetterColumn : public LedgerColumn<char> {
  public:
    void SETVLASTR_CHAR(char letter, std::int32_t row) { set(letter, row); }
    char VLASTR_CHAR(std::int32_t row) const { return get(row); }
    // The view lives as long as the row is not written again.
    std::string_view VLASTR_VIEW(std::int32_t row) const {
        const char* letter = find(row);
        return letter != nullptr && *letter != 0 ? std::string_view(letter, 1) : std::string_view{};
    }
    std::string GETVLASTR(std::int32_t row) const { return std::string(VLASTR_VIEW(row)); }
};

class AmountColumn : public LedgerColumn<Amount> {
  public:
    void SETVLAINT(Amount value, std::int32_t row) { set(value, row); }
    Amount GETVLAINT(std::int32_t row) const { return get(row); }
};

}  // namespace veltrix
