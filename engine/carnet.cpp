#include "carnet.h"

#include "decimal_text.h"
#include "engine.h"

namespace veltrix {

namespace {

constexpr int PAIR_FIRST_COLUMN = 2;  // each pair's five cells start here, six columns apart
constexpr int PAIR_STRIDE = 6;

// No test on the letter: a 0 written here is overwritten by whatever comes next.
std::size_t writeLetter(char letter, char* out) {
    *out = letter;
    return letter != 0 ? 1 : 0;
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
    if (column == 0) return writeDecimal(rowNumber, out);
    if (column == 1) return writeDecimal(perm, out);
    if (column < PAIR_FIRST_COLUMN || column >= CARNET_WRITTEN_COLUMNS) return 0;
    const int offset = column - PAIR_FIRST_COLUMN;
    const CarnetPairCells& cells = pairs[static_cast<std::size_t>(offset / PAIR_STRIDE)];
    switch (offset % PAIR_STRIDE) {
        case 0:
            return writeLetter(cells.outcome, out);
        case 1:
            return writeLetter(cells.advised, out);
        case 2:
            return writeDecimal(cells.stake, out);
        case 3:
            return writeDecimal(cells.balance, out);
        case 4:
            return writeDecimal(cells.gain, out);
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
    next += writeDecimal(rowNumber, next);
    *next++ = separator;
    next += writeDecimal(perm, next);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (pair > 0) *next++ = separator;  // the blank column between two pairs
        const CarnetPairCells& cells = pairs[pair];
        *next++ = separator;
        next += writeLetter(cells.outcome, next);
        *next++ = separator;
        next += writeLetter(cells.advised, next);
        *next++ = separator;
        next += writeDecimal(cells.stake, next);
        *next++ = separator;
        next += writeDecimal(cells.balance, next);
        *next++ = separator;
        next += writeDecimal(cells.gain, next);
    }
    return static_cast<std::size_t>(next - out);
}

CarnetRow carnetRow(const Engine& engine) {
    CarnetRow row;
    row.rowNumber = engine.carnetRows();
    const BASE& redBlack = engine.TBRN;
    row.perm = static_cast<std::int32_t>(redBlack.PRM.GETVLAINT(redBlack.MCN.GETCN()));
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        const BASE& ledger = system.TB;
        const std::int32_t at = ledger.MCN.GETCN();
        row.pairs[pair] = {ledger.CHX.VLASTR_CHAR(at), ledger.MMP.VLASTR_CHAR(at),
                           ledger.MMT.GETVLAINT(at),   ledger.SIT.GETVLINT(),
                           ledger.SITG.GETVLINT(),     system.net(),
                           system.turnover()};
    }
    return row;
}

}  // namespace veltrix
