#pragma once
// The few words and figures the guard's line and boxes share.

#include <cstdint>
#include <string>

#include "amounts.h"

namespace veltrix::guard {

// What a fair wheel takes on average of `turnover` staked on even chances: 1/37 of it, to the
// nearest unit.
Amount fairWheelCost(Amount turnover);
// 4320 s -> "1:12"; hours past 99 are written whole ("125:00").
std::string hoursMinutes(std::int64_t seconds);
// "+82", "0", "-1,024".
std::string signedAmount(Amount value);
// 1234567 -> "1,234,567".
std::string grouped(Amount value);

}  // namespace veltrix::guard
