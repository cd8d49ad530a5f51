/*
 * Runs one link in a chain of flags: a timer set in Start hides the next flag, and EnalbeNext
 * takes this one away, counts it and shows the next. The count lives in the GameManager and the
 * target in its LevelManager, so both must be reachable for a flag to count. The chain moves on
 * either way.
 */
#include "game/flag_collectable.h"

#include "game/game_manager.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/score_format.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"

namespace td {

void FlagCollectable::Start() {
    // The short delay gives the next flag time to run its own Start, and so to set its own timer,
    // before it is hidden.
    if (!enableAll) Invoke("CheckFlagVisibility", kHideNextDelay);
}

void FlagCollectable::CheckFlagVisibility() {
    if (GameObject* next = nextFlag.get()) next->SetActive(false);
}

void FlagCollectable::EnalbeNext() {
    if (GameObject* flag = flagObject.get()) flag->SetActive(false);
    // It cannot be collected twice.
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);

    GameManager* flow = GameManager::_instance.get();
    const LevelManager* level = flow ? flow->levelManager.get() : nullptr;
    // Without a flow or a level there is no counter or target to use, so only the counting is
    // skipped; the next flag still appears.
    if (!flow || !level) {
        Debug::LogWarning("FlagCollectable: " + gameObject().name +
                          " was collected with no level flow or level to count it");
    } else {
        flow->flagCollectedCount += 1;
        KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
        if (Text* counter = dashboard ? dashboard->hitTargetTxt.get() : nullptr) {
            std::string target;
            // With 3 flags collected of 5, `target` becomes "/5" and is then passed as the tail
            // after the count, giving "3/5".
            WriteScore(target, "/", level->collectTarget);
            WriteScore(counter->text, "", flow->flagCollectedCount, target);
        }
        // No guard: every flag at or past the target completes and awards again.
        if (flow->flagCollectedCount >= level->collectTarget) {
            // Called by its registered name; if that name is not found a warning is logged and the
            // star is awarded all the same.
            if (!flow->CallMethod("FlagTargetAchieved"))
                Debug::LogWarning("FlagCollectable: the level flow has no FlagTargetAchieved");
            LevelManager::AwardStar(2);
        }
    }
    if (GameObject* next = nextFlag.get()) next->SetActive(true);
}

// The names of the two methods are looked up as text, as in the Invoke of Start, so a rename must
// change the string in both places.
TD_REGISTER_COMPONENT(FlagCollectable) {
    type.Field("enableAll", &FlagCollectable::enableAll);
    type.Field("flagObject", &FlagCollectable::flagObject);
    type.Field("nextFlag", &FlagCollectable::nextFlag);
    type.Method("CheckFlagVisibility", &FlagCollectable::CheckFlagVisibility);
    type.Method("EnalbeNext", &FlagCollectable::EnalbeNext);
}

}  // namespace td
