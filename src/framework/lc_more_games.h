#pragma once
// LCMoreGames: the more-games strip, a row of slots of which one shows at a
// time, each a downloaded picture of another of the studio's games with a
// button to its store page (a scene singleton of the boot scene, hidden
// until opened). Every opening shows the next slot, across launches
// ("LastShownMGIndex").

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;

class LCMoreGames : public Component {
  public:
    static Ref<LCMoreGames> instance;

    std::vector<Ref<GameObject>> MGList;  // the slots, each with an image and a button
    bool IsCreatedMGList = false;
    int32_t MgListCount = 0;

    void Awake() override;
    // Puts the facade's downloaded pictures on the slots.
    void CreateMGList(int32_t count);
    void Open();
    void SetMGList();
    void Close();
    void MGBtnClick(int32_t index);
};

}  // namespace td
