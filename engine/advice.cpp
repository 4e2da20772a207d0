#include "advice.h"

#include <stdexcept>

namespace veltrix {

std::size_t StakeBoxes::index(std::int32_t selector) {
    if (!isSelector(selector))
        throw std::out_of_range("no stake box has selector " + std::to_string(selector));
    return static_cast<std::size_t>(selector - XR);
}

StakeBoxes stakeAdvice(const CarnetRow& row, const std::array<bool, CHANCE_PAIRS>& chances) {
    StakeBoxes shown;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const CarnetPairCells& cells = row.pairs[pair];
        // Each side has a box of its own, so both boxes are written, lit or idle, without a
        // test on the advice: it changes at random from spin to spin.
        for (const ChanceSide* side : {&CHANCE_FAMILY[pair].first, &CHANCE_FAMILY[pair].second}) {
            const bool lit = chances[pair] && cells.advised == side->letter.front();
            shown.boxes[static_cast<std::size_t>(side->stakeBox - XR)] = {
                cells.stake * static_cast<std::int32_t>(lit), lit};
        }
    }
    return shown;
}

HistoryLines historyLines(const CarnetRow& row) {
    HistoryLines lines;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
        lines[pair] = historyLine(pair, row.pairs[pair].outcome);
    return lines;
}

std::string_view historyLine(std::size_t pair, char outcome) {
    const ChanceSide* side = sideOf(CHANCE_FAMILY[pair], outcome);
    return side != nullptr ? side->historyLine : std::string_view{};
}

}  // namespace veltrix
