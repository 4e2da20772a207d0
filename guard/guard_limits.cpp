/*
 * Compares limit values by how far they hold play back, and carries a limit's state across a
 * change that waits. Zero means off, so it ranks as the loosest value and not as the smallest
 * number. The functions keep no state and read no clock: the caller passes the moment in and
 * stores the state it gets back.
 */
#include "guard_limits.h"

#include <cstdio>
#include <stdexcept>

namespace veltrix::guard {

std::string limitName(Limit limit) {
    switch (limit) {
        case Limit::DAILY_LOSS:
            return "daily loss limit";
        case Limit::WEEKLY_LOSS:
            return "weekly loss limit";
        case Limit::DAILY_TIME:
            return "daily time limit";
    }
    return {};
}

std::string limitKey(Limit limit) {
    switch (limit) {
        case Limit::DAILY_LOSS:
            return "daily_loss";
        case Limit::WEEKLY_LOSS:
            return "weekly_loss";
        case Limit::DAILY_TIME:
            return "daily_time";
    }
    return {};
}

std::optional<Limit> limitOfKey(const std::string& key) {
    for (const Limit limit : LIMITS) {
        if (limitKey(limit) == key) return limit;
    }
    return std::nullopt;
}

std::string limitValueText(Limit limit, std::int64_t value) {
    if (limit != Limit::DAILY_TIME) return std::to_string(value);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(value / 60),
                  static_cast<long long>(value % 60));
    return text;
}

bool stricterValue(std::int64_t a, std::int64_t b) {
    // Off is never the stricter side, and equal values are not stricter either: (0, 0) and (200,
    // 200) both give false.
    if (a == 0) return false;
    return b == 0 || a < b;
}

LimitState askLimit(const LimitState& state, std::int64_t value, std::int64_t now) {
    if (value < 0 || value > LIMIT_MAX) {
        throw std::out_of_range("a limit of " + std::to_string(value) + " is outside 0.." +
                                std::to_string(LIMIT_MAX));
    }
    // A change already due must count first: with 200 in force and 500 due an hour ago, asking for
    // 300 is a tightening and applies at once.
    const LimitState current = settled(state, now);
    // With 200 in force, 100 or 200 applies at once and drops a pending change, while 300 or 0
    // waits.
    if (!stricterValue(current.inForce, value)) return {value, std::nullopt, 0};
    // Asking again for the pending value keeps its moment: asking twice must not put it off.
    if (current.pending == value) return current;
    return {current.inForce, value, now + LOOSENING_DELAY_SECONDS};
}

LimitState settled(const LimitState& state, std::int64_t now) {
    if (!state.pending || now < state.pendingFrom) return state;
    return {*state.pending, std::nullopt, 0};
}

LimitState stricterOf(const LimitState& a, const LimitState& b) {
    if (a.inForce != b.inForce) return stricterValue(a.inForce, b.inForce) ? a : b;
    // At equal values in force, the side with nothing pending never loosens, so it wins.
    if (!a.pending || !b.pending) return {a.inForce, std::nullopt, 0};
    // Both loosen: the later and the less loose of the two.
    LimitState both = a;
    // Pending 300 from moment 1000 and 0 from 2000 give 300 from 2000.
    both.pending = stricterValue(*a.pending, *b.pending) ? *a.pending : *b.pending;
    both.pendingFrom = std::max(a.pendingFrom, b.pendingFrom);
    return both;
}

}  // namespace veltrix::guard
