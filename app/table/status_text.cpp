/*
 * Builds the status texts as UTF-8 strings from the values passed in, keeping nothing between
 * calls. Bets and play line alike group each unit amount with groupedAmount and append
 * moneyBeside, whose result is empty without a unit value, so callers need no check of their own.
 */
#include "table/status_text.h"

#include "play_words.h"

namespace veltrix::window {

std::string groupedAmount(Amount value) {
    return guard::grouped(value);
}

std::string moneyBeside(const analysis::Money& money, Amount units, bool withSign) {
    if (!money.isSet()) return {};
    return " (" + std::string(withSign && units > 0 ? "+" : "") +
           analysis::moneyText(money, units) + ")";
}

std::string nextBetsText(const StakeBoxes& boxes, const analysis::Money& money) {
    std::string text = "next:";
    bool any = false;
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) {
        for (const ChanceSide* side : {&member.first, &member.second}) {
            const StakeBox& box = boxes.at(side->stakeBox);
            // The flag decides, not the stake: an advised box holding 0 is still listed.
            if (!box.advised) continue;
            // The first bet follows "next:" after a space, later ones after a dot; if none came,
            // the same flag selects "no bet".
            text += any ? " \u00B7 " : " ";
            text += side->bandName;
            text += ' ';
            text += groupedAmount(box.stake);
            text += moneyBeside(money, box.stake);
            any = true;
        }
    }
    return any ? text : text + " no bet";
}

PlayLine playLineText(std::int64_t seconds, Amount turnover, Amount net,
                      const analysis::Money& money) {
    const std::string time = guard::hoursMinutes(seconds) + " played \u00B7 staked ";
    const std::string netText = " \u00B7 net " + std::string(net > 0 ? "+" : "") +
                                groupedAmount(net) + moneyBeside(money, net, true) + " \u00B7 ";
    // Taken from the turnover alone, so the net result never changes it.
    const Amount cost = guard::fairWheelCost(turnover);
    return {time + groupedAmount(turnover) + netText + "fair wheel's cost " + groupedAmount(cost),
            time + groupedAmount(turnover) + moneyBeside(money, turnover) + netText +
                "a fair wheel costs " + groupedAmount(cost) + moneyBeside(money, cost) +
                " of that"};
}

}  // namespace veltrix::window
