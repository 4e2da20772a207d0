#include "carnet.h"

#include <charconv>

#include "engine.h"

namespace veltrix {

namespace {

constexpr int PAIR_FIRST_COLUMN = 2;  // each pair's five cells start here, six columns apart
constexpr int PAIR_STRIDE = 6;

std::size_t writeNumber(std::int32_t value, char* out) {
    // Most cells are small (stakes, perm, short balances): write those without the general path.
    if (value >= 0 && value < 100) {
        if (value < 10) {
            out[0] = static_cast<char>('0' + value);
            return 1;
        }
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return 2;
    }
    return static_cast<std::size_t>(std::to_chars(out, out + CARNET_CELL_MAX, value).ptr - out);
}

std::size_t writeLetter(char letter, char* out) {
    if (letter == 0) return 0;
    *out = letter;
    return 1;
}

}  // namespace

const std::array<std::string_view, CARNET_WRITTEN_COLUMNS>& carnetHeadings() {
    static constexpr std::array<std::string_view, CARNET_WRITTEN_COLUMNS> headings{
        "",   "perm", "sort", CHANCE_FAMILY[RED_BLACK].advisedHeading,    "MT", "MS",
        "MG", "",     "sort", CHANCE_FAMILY[PASSE_MANQUE].advisedHeading, "MT", "MS",
        "MG", "",     "sort", CHANCE_FAMILY[EVEN_ODD].advisedHeading,     "MT", "MS",
        "MG"};
    return headings;
}

std::size_t CarnetRow::writeCell(int column, char* out) const {
    if (column == 0) return writeNumber(rowNumber, out);
    if (column == 1) return writeNumber(perm, out);
    if (column < PAIR_FIRST_COLUMN || column >= CARNET_WRITTEN_COLUMNS) return 0;
    const int offset = column - PAIR_FIRST_COLUMN;
    const CarnetPairCells& cells = pairs[static_cast<std::size_t>(offset / PAIR_STRIDE)];
    switch (offset % PAIR_STRIDE) {
        case 0:
            return writeLetter(cells.outcome, out);
        case 1:
            return writeLetter(cells.advised, out);
        case 2:
            return writeNumber(cells.stake, out);
        case 3:
            return writeNumber(cells.balance, out);
        case 4:
            return writeNumber(cells.gain, out);
        default:
            return 0;  // the blank separator columns 7 and 13
    }
}

std::string CarnetRow::cell(int column) const {
    char text[CARNET_CELL_MAX];
    return std::string(text, writeCell(column, text));
}

std::size_t CarnetRow::writeRow(char* out, char separator) const {
    char* next = out;
    next += writeNumber(rowNumber, next);
    *next++ = separator;
    next += writeNumber(perm, next);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (pair > 0) *next++ = separator;  // the blank column between two pairs
        const CarnetPairCells& cells = pairs[pair];
        *next++ = separator;
        next += writeLetter(cells.outcome, next);
        *next++ = separator;
        next += writeLetter(cells.advised, next);
        *next++ = separator;
        next += writeNumber(cells.stake, next);
        *next++ = separator;
        next += writeNumber(cells.balance, next);
        *next++ = separator;
        next += writeNumber(cells.gain, next);
    }
    return static_cast<std::size_t>(next - out);
}

CarnetRow carnetRow(const Engine& engine) {
    CarnetRow row;
    row.rowNumber = engine.carnetRows();
    const BASE& redBlack = engine.TBRN;
    row.perm = redBlack.PRM.GETVLAINT(redBlack.MCN.GETCN());
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const BASE& ledger = engine.system(static_cast<ChancePair>(pair)).TB;
        const std::int32_t at = ledger.MCN.GETCN();
        row.pairs[pair] = {letterOf(ledger.CHX.VLASTR_VIEW(at)),
                           letterOf(ledger.MMP.VLASTR_VIEW(at)), ledger.MMT.GETVLAINT(at),
                           ledger.SIT.GETVLINT(), ledger.SITG.GETVLINT()};
    }
    return row;
}

}  // namespace veltrix
