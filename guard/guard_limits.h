#pragma once
// The player's limits and when a change of one applies. A stricter value protects at once; a
// looser one, or switching a limit off, waits 24 hours, so that a decision taken in the heat of
// play cannot undo one taken calmly.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace veltrix::guard {

enum class Limit { DAILY_LOSS, WEEKLY_LOSS, DAILY_TIME };
inline constexpr std::size_t LIMIT_COUNT = 3;
inline constexpr std::array<Limit, LIMIT_COUNT> LIMITS{Limit::DAILY_LOSS, Limit::WEEKLY_LOSS,
                                                       Limit::DAILY_TIME};
inline constexpr std::int64_t LOOSENING_DELAY_SECONDS = 24 * 60 * 60;
// The largest value a limit takes: units for a loss, minutes for time.
inline constexpr std::int64_t LIMIT_MAX = 1'000'000'000;

// "daily loss limit", "weekly loss limit", "daily time limit": what the player reads and what a
// screen reader names its control; "daily_loss" ... in the record.
std::string limitName(Limit limit);
std::string limitKey(Limit limit);
std::optional<Limit> limitOfKey(const std::string& key);
// "200" for a loss, "2:00" for time.
std::string limitValueText(Limit limit, std::int64_t value);

// A limit's value: units for a loss, minutes for time; 0 is off.
struct LimitState {
    std::int64_t inForce = 0;
    std::optional<std::int64_t> pending;  // a looser value asked for, 0 to switch it off
    std::int64_t pendingFrom = 0;         // when it takes over

    friend bool operator==(const LimitState&, const LimitState&) = default;
};

// True when `a` holds play back more than `b` (0, off, is the loosest of all).
bool stricterValue(std::int64_t a, std::int64_t b);
// `state` after the player asked for `value` at `now`: stricter (or the same) at once, the
// pending change dropped; looser from now + 24 hours. Throws std::out_of_range outside
// 0..LIMIT_MAX.
LimitState askLimit(const LimitState& state, std::int64_t value, std::int64_t now);
// `state` at `now`: a pending change whose moment came is in force.
LimitState settled(const LimitState& state, std::int64_t now);
// Of two readings of one limit (a damaged record beside what was known), the one that holds
// play back more: damage never lifts a limit.
LimitState stricterOf(const LimitState& a, const LimitState& b);

}  // namespace veltrix::guard
