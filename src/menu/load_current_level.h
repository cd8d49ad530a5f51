#pragma once
// LoadCurrentLevel: one button of the level-selection strip. When it first
// runs it shows its level number ("07", "12"), the best stars saved for the
// level (a count above 3 is saved back as 3) and its lock; pressed while the
// level is unlocked it selects the level, names the game scene as the next
// scene and opens the garage. A locked button does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class Image;
class Text;

enum class themes : int32_t { airport = 0, city = 1, desert = 2 };

class LoadCurrentLevel : public Component {
  public:
    static constexpr int32_t kMaxStars = 3;

    int32_t currentLevel = 1;  // 1..30
    Ref<Text> levelNumTxt;
    Ref<Image> lockImg;  // disabled when the level is unlocked
    themes levelTheme = themes::airport;
    std::vector<Ref<GameObject>> stars;  // at least 3

    void Start() override;

    // The button's press.
    void LoadLevel();

    // "07" for 7, "12" for 12.
    static std::string LevelLabel(int32_t level);
};

}  // namespace td
