#pragma once
// The carnet, the log book: one row per spin with, for each chance pair, the outcome, the side
// and stake advised for the next spin, the open balance and the banked gain. The window's grid
// and veltrix-replay's CSV both print the texts made here, so they cannot disagree.
//
// Columns 0..18: row number | perm | sort Mrn MT MS MG | (blank) | sort Mpm MT MS MG | (blank)
//                | sort Meo MT MS MG

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "amounts.h"
#include "chance_family.h"
#include "decimal_text.h"

namespace veltrix {

class Engine;

inline constexpr int CARNET_COLUMNS = 55;          // the grid's width; only 0..18 are written
inline constexpr int CARNET_WRITTEN_COLUMNS = 19;  // columns 0..18
inline constexpr std::size_t CARNET_CELL_MAX = DECIMAL_TEXT_MAX + 1;  // the longest number, a spare
inline constexpr std::size_t CARNET_ROW_MAX = CARNET_WRITTEN_COLUMNS * (CARNET_CELL_MAX + 1);

// What a written column shows of its row.
enum class CarnetCell : std::uint8_t {
    ROW_NUMBER,
    PERM,
    OUTCOME,
    ADVISED,
    STAKE,
    BALANCE,
    GAIN,
    BLANK
};

struct CarnetColumn {
    std::string_view heading;
    CarnetCell cell = CarnetCell::BLANK;
    std::size_t pair = 0;  // for the cells of a chance pair
};

// The carnet's columns 0..18, told once: the grid and the CSV writer both read this table.
inline constexpr std::array<CarnetColumn, CARNET_WRITTEN_COLUMNS> CARNET_COLUMN_TABLE = [] {
    std::array<CarnetColumn, CARNET_WRITTEN_COLUMNS> columns{};
    columns[0] = {"", CarnetCell::ROW_NUMBER};
    columns[1] = {"perm", CarnetCell::PERM};
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const std::size_t first = 2 + 6 * pair;  // five cells, then a blank column
        columns[first] = {"sort", CarnetCell::OUTCOME, pair};
        columns[first + 1] = {CHANCE_FAMILY[pair].advisedHeading, CarnetCell::ADVISED, pair};
        columns[first + 2] = {"MT", CarnetCell::STAKE, pair};
        columns[first + 3] = {"MS", CarnetCell::BALANCE, pair};
        columns[first + 4] = {"MG", CarnetCell::GAIN, pair};
        if (first + 5 < CARNET_WRITTEN_COLUMNS) columns[first + 5] = {"", CarnetCell::BLANK};
    }
    return columns;
}();

// The heading row, columns 0..18.
const std::array<std::string_view, CARNET_WRITTEN_COLUMNS>& carnetHeadings();

struct CarnetPairCells {
    char outcome = 0;  // the pair's letter, 0 for none
    char advised = 0;
    Amount stake = 0;
    Amount balance = 0;
    Amount gain = 0;
    // Not columns of the carnet: the pair's real result so far (ChanceSystem::net, turnover),
    // carried with the row for the summaries and charts that read rows.
    Amount net = 0;
    Amount turnover = 0;
};

struct CarnetRow {
    std::int32_t rowNumber = 0;  // column 0: rows since start or RESET
    std::int32_t perm = 0;       // column 1: the latest non-zero number of the red/black ledger
    std::array<CarnetPairCells, CHANCE_PAIRS> pairs{};

    // Writes the text of `column` (0..18) to out, which holds CARNET_CELL_MAX chars, and
    // returns its length. Any other column is blank.
    std::size_t writeCell(int column, char* out) const;
    std::string cell(int column) const;
    // Writes columns 0..18, each followed by `separator` but the last, to out, which holds
    // CARNET_ROW_MAX chars, and returns the length: the cells of writeCell in one pass.
    std::size_t writeRow(char* out, char separator) const;
};

// The row of the spin the engine has just processed.
CarnetRow carnetRow(const Engine& engine);
// That row's columns 0..18 as CarnetRow::writeRow writes them, read where the engine keeps its
// cells: for a view that prints the row and keeps nothing of it, no row is built first.
std::size_t writeCarnetRow(const Engine& engine, char* out, char separator);

}  // namespace veltrix
