/*
 * Folds each spin's row into the chart's columns; a RESET waits as a pending flag until the next
 * spin, whose column takes the mark.
 */
#include "balance_series.h"

namespace veltrix::analysis {

BalanceColumn::BalanceColumn(const CarnetRow& row) {
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        // Low and high start at the first value, not 0, or a column spanning 5 to 8 would show 0
        // to 8.
        balance[pair] = {row.pairs[pair].balance, row.pairs[pair].balance};
        gain[pair] = {row.pairs[pair].gain, row.pairs[pair].gain};
        net[pair] = {row.pairs[pair].net, row.pairs[pair].net};
    }
}

void BalanceColumn::widen(const CarnetRow& row) {
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        balance[pair].widen(row.pairs[pair].balance);
        gain[pair].widen(row.pairs[pair].gain);
        net[pair].widen(row.pairs[pair].net);
    }
}

BalanceColumn BalanceColumn::merged(const BalanceColumn& left, const BalanceColumn& right) {
    BalanceColumn both;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        both.balance[pair] = Range::merged(left.balance[pair], right.balance[pair]);
        both.gain[pair] = Range::merged(left.gain[pair], right.gain[pair]);
        both.net[pair] = Range::merged(left.net[pair], right.net[pair]);
    }
    both.reset = left.reset || right.reset;
    return both;
}

void BalanceSeries::spinDone(const CarnetRow& row) {
    columns_.add(row);
    // Comes after add, which may open a new column; the or keeps a mark set by an earlier spin of
    // this column.
    columns_.last().reset = columns_.last().reset || resetPending_;
    resetPending_ = false;
}

void BalanceSeries::resetApplied() {
    // Two RESETs with no spin between them count twice but mark one column.
    ++resets_;
    resetPending_ = true;
}

}  // namespace veltrix::analysis
