#include "table/status_text.h"

#include "play_words.h"

namespace veltrix::window {

std::string groupedAmount(Amount value) {
    return guard::grouped(value);
}

std::string nextBetsText(const StakeBoxes& boxes) {
    std::string text = "next:";
    bool any = false;
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) {
        for (const ChanceSide* side : {&member.first, &member.second}) {
            const StakeBox& box = boxes.at(side->stakeBox);
            if (!box.advised) continue;
            text += any ? " \u00B7 " : " ";
            text += side->bandName;
            text += ' ';
            text += groupedAmount(box.stake);
            any = true;
        }
    }
    return any ? text : text + " no bet";
}

PlayLine playLineText(std::int64_t seconds, Amount turnover, Amount net) {
    const std::string figures = guard::hoursMinutes(seconds) + " played \u00B7 staked " +
                                groupedAmount(turnover) + " \u00B7 net " +
                                std::string(net > 0 ? "+" : "") + groupedAmount(net) + " \u00B7 ";
    const std::string cost = groupedAmount(guard::fairWheelCost(turnover));
    return {figures + "fair wheel's cost " + cost,
            figures + "a fair wheel costs " + cost + " of that"};
}

}  // namespace veltrix::window
