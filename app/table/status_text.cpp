#include "table/status_text.h"

#include <cstdint>

#include "engine.h"

namespace veltrix::window {

std::string groupedAmount(Amount value) {
    // The magnitude as unsigned: -2^63 has no positive Amount.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    std::string reversed;
    for (int digits = 0;; ++digits) {
        if (digits > 0 && digits % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        if (magnitude == 0) break;
    }
    if (negative) reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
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
            if (!box.advised) continue;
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

std::string netResultText(Amount net, const analysis::Money& money) {
    return "net result: " + std::string(net > 0 ? "+" : "") + groupedAmount(net) +
           moneyBeside(money, net, true);
}

Amount sessionNet(const Engine& engine, const std::array<bool, CHANCE_PAIRS>& chances) {
    Amount net = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (chances[pair]) net = addAmount(net, engine.system(static_cast<ChancePair>(pair)).net());
    }
    return net;
}

}  // namespace veltrix::window
