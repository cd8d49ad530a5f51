/*
 * Keeps the coin balance between 0 and the 32-bit maximum. A change starts from the checked read,
 * so a negative stored value counts as 0 and is replaced at the next write.
 */
#include "game/data/coin_total.h"

#include <limits>
#include <string>

#include "game/data/game_data.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace td {

int32_t ReadCoinTotal() {
    const int32_t stored = PlayerPrefs::GetInt(GameData::totalMoney);
    if (stored >= 0) return stored;
    Debug::LogWarning("totalMoney holds " + std::to_string(stored) + "; read as 0");
    return 0;
}

int32_t AddToCoinTotal(int64_t coins) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Summed in 64 bits so the limit is tested before narrowing: 2147483600 + 100 is kept at
    // 2147483647.
    const int64_t wanted = int64_t{ReadCoinTotal()} + coins;
    int64_t kept = wanted;
    if (wanted > kMax) {
        kept = kMax;
        Debug::LogWarning("totalMoney would reach " + std::to_string(wanted) + "; kept at " +
                          std::to_string(kMax));
    } else if (wanted < 0) {
        // Overspending empties the balance and is not refused.
        kept = 0;
        Debug::LogWarning("totalMoney would fall to " + std::to_string(wanted) + "; kept at 0");
    }
    PlayerPrefs::SetInt(GameData::totalMoney, static_cast<int32_t>(kept));
    return static_cast<int32_t>(kept);
}

}  // namespace td
