#pragma once
// The saved coin balance ("totalMoney"), read and changed without wrapping:
// every payment, purchase and reward goes through here so that a balance
// near the 32-bit limit stays at the limit instead of turning negative.

#include <cstdint>

namespace td {

// The balance; a negative stored value (which no payment can produce) reads
// as 0, with a warning.
int32_t ReadCoinTotal();

// Adds `coins` (negative to spend) to the balance and writes it back; the sum
// is kept within 0 .. 2147483647, with a warning when it had to be. Returns
// the balance written.
int32_t AddToCoinTotal(int64_t coins);

}  // namespace td
