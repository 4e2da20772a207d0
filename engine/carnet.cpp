#include "carnet.h"

#include <array>
#include <type_traits>
#include <utility>

#include "decimal_text.h"
#include "engine.h"

namespace veltrix {

namespace {

// No test on the letter: a 0 written here is overwritten by whatever comes next.
std::size_t writeLetter(char letter, char* out) {
    *out = letter;
    return letter != 0 ? 1 : 0;
}

constexpr bool isNumber(CarnetCell cell) {
    return cell == CarnetCell::ROW_NUMBER || cell == CarnetCell::PERM ||
           cell == CarnetCell::STAKE || cell == CarnetCell::BALANCE || cell == CarnetCell::GAIN;
}

// The cells of a built row, as the writers below read them.
class RowCells {
  public:
    explicit RowCells(const CarnetRow& row) : row_(row) {}
    std::int32_t rowNumber() const { return row_.rowNumber; }
    std::int32_t perm() const { return row_.perm; }
    char outcome(std::size_t pair) const { return row_.pairs[pair].outcome; }
    char advised(std::size_t pair) const { return row_.pairs[pair].advised; }
    Amount stake(std::size_t pair) const { return row_.pairs[pair].stake; }
    Amount balance(std::size_t pair) const { return row_.pairs[pair].balance; }
    Amount gain(std::size_t pair) const { return row_.pairs[pair].gain; }

  private:
    const CarnetRow& row_;
};

// The same cells where the engine keeps them, which carnetRow copies out. The systems are
// looked up once, before the first character is written: a store through char* could change
// any of them, so a lookup per cell would be made again after every cell.
class EngineCells {
  public:
    explicit EngineCells(const Engine& engine)
        : rowNumber_(engine.carnetRows()),
          systems_{&engine.system(RED_BLACK), &engine.system(PASSE_MANQUE),
                   &engine.system(EVEN_ODD)} {}
    std::int32_t rowNumber() const { return rowNumber_; }
    std::int32_t perm() const { return systems_[RED_BLACK]->currentRow().perm; }
    char outcome(std::size_t pair) const { return systems_[pair]->currentRow().outcome; }
    char advised(std::size_t pair) const { return systems_[pair]->currentRow().advised; }
    Amount stake(std::size_t pair) const { return systems_[pair]->currentRow().stake; }
    Amount balance(std::size_t pair) const { return systems_[pair]->balance(); }
    Amount gain(std::size_t pair) const { return systems_[pair]->gain(); }

  private:
    static_assert(CHANCE_PAIRS == 3, "one system per pair");
    std::int32_t rowNumber_;
    std::array<const ChanceSystem*, CHANCE_PAIRS> systems_;
};

// The one place that says what each kind of cell writes; with COMMA a number cell writes the
// comma after it too, and counts it.
template <CarnetCell CELL, bool COMMA = false, typename Cells>
std::size_t writeCellAs(const Cells& cells, std::size_t pair, char* out) {
    // Only a balance is often below zero.
    const auto count = [out](std::int64_t value) {
        return COMMA ? writeCountThenComma(value, out) : writeCount(value, out);
    };
    if constexpr (CELL == CarnetCell::ROW_NUMBER) return count(cells.rowNumber());
    if constexpr (CELL == CarnetCell::PERM) return count(cells.perm());
    if constexpr (CELL == CarnetCell::OUTCOME) return writeLetter(cells.outcome(pair), out);
    if constexpr (CELL == CarnetCell::ADVISED) return writeLetter(cells.advised(pair), out);
    if constexpr (CELL == CarnetCell::STAKE) return count(cells.stake(pair));
    if constexpr (CELL == CarnetCell::BALANCE) {
        return COMMA ? writeDecimalThenComma(cells.balance(pair), out)
                     : writeDecimal(cells.balance(pair), out);
    }
    if constexpr (CELL == CarnetCell::GAIN) return count(cells.gain(pair));
    return 0;  // CarnetCell::BLANK
}

// Every column with its kind known at compile time, so the row is written in one pass with no
// dispatch per cell. With COMMAS (the separator is a comma) a number cell brings its separator
// along from the packed texts of decimal_text.h.
template <bool COMMAS, typename Cells, std::size_t... COLUMN>
std::size_t writeColumns(const Cells& cells, char* out, char separator,
                         std::index_sequence<COLUMN...>) {
    char* next = out;
    const auto write = [&](auto column) {
        constexpr std::size_t at = decltype(column)::value;
        constexpr CarnetColumn described = CARNET_COLUMN_TABLE[at];
        constexpr bool last = at + 1 == CARNET_WRITTEN_COLUMNS;
        if constexpr (COMMAS && !last && isNumber(described.cell)) {
            next += writeCellAs<described.cell, true>(cells, described.pair, next);
        } else {
            next += writeCellAs<described.cell>(cells, described.pair, next);
            if constexpr (!last) *next++ = separator;
        }
    };
    (write(std::integral_constant<std::size_t, COLUMN>{}), ...);
    return static_cast<std::size_t>(next - out);
}

template <typename Cells>
std::size_t writeAllColumns(const Cells& cells, char* out, char separator) {
    constexpr auto columns = std::make_index_sequence<CARNET_WRITTEN_COLUMNS>{};
    return separator == ',' ? writeColumns<true>(cells, out, separator, columns)
                            : writeColumns<false>(cells, out, separator, columns);
}

}  // namespace

const std::array<std::string_view, CARNET_WRITTEN_COLUMNS>& carnetHeadings() {
    static constexpr auto headings = [] {
        std::array<std::string_view, CARNET_WRITTEN_COLUMNS> texts{};
        for (std::size_t column = 0; column < texts.size(); ++column)
            texts[column] = CARNET_COLUMN_TABLE[column].heading;
        return texts;
    }();
    return headings;
}

std::size_t CarnetRow::writeCell(int column, char* out) const {
    if (column < 0 || column >= CARNET_WRITTEN_COLUMNS) return 0;
    const RowCells cells(*this);
    const CarnetColumn& described = CARNET_COLUMN_TABLE[static_cast<std::size_t>(column)];
    switch (described.cell) {
        case CarnetCell::ROW_NUMBER:
            return writeCellAs<CarnetCell::ROW_NUMBER>(cells, described.pair, out);
        case CarnetCell::PERM:
            return writeCellAs<CarnetCell::PERM>(cells, described.pair, out);
        case CarnetCell::OUTCOME:
            return writeCellAs<CarnetCell::OUTCOME>(cells, described.pair, out);
        case CarnetCell::ADVISED:
            return writeCellAs<CarnetCell::ADVISED>(cells, described.pair, out);
        case CarnetCell::STAKE:
            return writeCellAs<CarnetCell::STAKE>(cells, described.pair, out);
        case CarnetCell::BALANCE:
            return writeCellAs<CarnetCell::BALANCE>(cells, described.pair, out);
        case CarnetCell::GAIN:
            return writeCellAs<CarnetCell::GAIN>(cells, described.pair, out);
        case CarnetCell::BLANK:
            break;
    }
    return 0;
}

std::string CarnetRow::cell(int column) const {
    char text[CARNET_CELL_MAX];
    return std::string(text, writeCell(column, text));
}

std::size_t CarnetRow::writeRow(char* out, char separator) const {
    return writeAllColumns(RowCells(*this), out, separator);
}

std::size_t writeCarnetRow(const Engine& engine, char* out, char separator) {
    return writeAllColumns(EngineCells(engine), out, separator);
}

CarnetRow carnetRow(const Engine& engine) {
    // Built whole, each cell written once: no row of zeros first.
    const auto cellsOf = [&engine](ChancePair pair) {
        const ChanceSystem& system = engine.system(pair);
        const ChanceSystem::CurrentRow& current = system.currentRow();
        return CarnetPairCells{current.outcome, current.advised, current.stake,    system.balance(),
                               system.gain(),   system.net(),    system.turnover()};
    };
    static_assert(CHANCE_PAIRS == 3, "one cell group per pair");
    return {engine.carnetRows(),
            engine.system(RED_BLACK).currentRow().perm,
            {cellsOf(RED_BLACK), cellsOf(PASSE_MANQUE), cellsOf(EVEN_ODD)}};
}

}  // namespace veltrix
