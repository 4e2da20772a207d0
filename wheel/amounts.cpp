/*
 * Raises AmountOverflow for addAmount, so a wrapped sum is never returned.
 */
#include "amounts.h"

namespace veltrix {

void throwAmountOverflow() {
    throw AmountOverflow();
}

}  // namespace veltrix
