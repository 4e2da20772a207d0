#pragma once
// Test support: what a ledger shows after a spin, in the order of the worked examples' columns.

#include <ostream>
#include <string>

#include "obibase.h"

namespace veltrix {

struct LedgerView {
    Amount sit = 0;
    Amount sitg = 0;
    std::string side;
    Amount stake = 0;

    bool operator==(const LedgerView&) const = default;
};

inline LedgerView viewOf(const BASE& ledger) {
    const std::int32_t at = ledger.MCN.GETCN();
    return {ledger.SIT.GETVLINT(), ledger.SITG.GETVLINT(), ledger.MMP.GETVLASTR(at),
            ledger.MMT.GETVLAINT(at)};
}

inline std::ostream& operator<<(std::ostream& out, const LedgerView& v) {
    return out << "{SIT " << v.sit << ", SITG " << v.sitg << ", side \"" << v.side << "\", stake "
               << v.stake << "}";
}

}  // namespace veltrix
