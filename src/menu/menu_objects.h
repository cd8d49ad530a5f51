#pragma once
// Small steps the menu's files share on the objects its fields name, each
// doing nothing when the object has gone.

#include "fuel/total_energy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td::menu_detail {

inline void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

// The fuel display on `display` shows the saved count again.
inline void RefreshFuelDisplay(const Ref<GameObject>& display) {
    GameObject* object = display.get();
    if (!object) return;
    if (TotalEnergy* fuel = object->GetComponent<TotalEnergy>()) fuel->AssignHealth();
}

}  // namespace td::menu_detail
