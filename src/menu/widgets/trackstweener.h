#pragma once
// Trackstweener: the entrance of a page's rows of items, played each time it
// is enabled: rows come down from `val` above, in from the left, grow from
// nothing, up from `val` below and in from the right, each item a little
// after the one before. Empty entries start nothing but keep their place in
// the stagger.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;

class Trackstweener : public Component {
  public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kFirstDelay = 0.8f;
    static constexpr float kStagger = 0.1f;
    static constexpr float kFromRightStagger = 0.2f;
    static constexpr float kFromLeftExtra = 400.0f;
    static constexpr float kFromRight = 1000.0f;

    std::vector<Ref<GameObject>> movefrom_obj;
    std::vector<Ref<GameObject>> fromLeft_obj;
    std::vector<Ref<GameObject>> scalefrom_obj;
    std::vector<Ref<GameObject>> fromRight_obj;
    std::vector<Ref<GameObject>> fromDown_obj;
    int32_t val = 400;

    void OnEnable() override;
};

}  // namespace td
