/*
 * Plays the staggered entrance of a popup whenever it is enabled. Awake saves the configured
 * delays, PlayEntrance then uses the delay fields themselves as running counters, and OnEnable
 * puts the saved values back for the button and the two sliding groups. All tweens are of the
 * "from" kind: they start at a given scale or position and end at the one the object has when the
 * tween is made.
 */
#include "menu/widgets/popup_tweens.h"

#include "menu/widgets/interface_tweens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {

// Has to run before the first entrance, which advances these delays. It also overwrites any values
// configured in the three saved fields.
void PopUpTweens::Awake() {
    delayOnStart = buttonDelayTime;
    moveBottomDelayOnStart = buttonMoveBottomDelayTime;
    moveTopDelayOnStart = buttonMoveTopDelayTime;
}

void PopUpTweens::OnEnable() {
    PlayEntrance();
    // Undoes the counting in PlayEntrance: with a delay of 0.5 and three buttons the field ends at
    // 0.8, and without this reset the next showing would begin from there.
    buttonDelayTime = delayOnStart;
    buttonMoveBottomDelayTime = moveBottomDelayOnStart;
    buttonMoveTopDelayTime = moveTopDelayOnStart;
}

void PopUpTweens::PlayEntrance() {
    for (const Ref<GameObject>& ref : tweenPopUpObjects) {
        // The delay grows before it is used, so from 0 the first object starts at 0.1 s and the
        // second at 0.2 s. It grows for an empty entry too, so later objects keep their places.
        popUpDelayTime += kStagger;
        if (GameObject* g = ref.get()) {
            // Only x and y are animated; passing the object's own z keeps its depth scale
            // unchanged.
            const Vec3 s = g->transform().localScale;
            InterfaceTween(
                Tweens::ScaleFrom(*g, {kPopUpFromScale, kPopUpFromScale, s.z}, popUpScaleTime),
                popUpDelayTime, Ease::EaseOutElastic);
        }
    }
    for (const Ref<GameObject>& ref : tweenButtonObjects) {
        buttonDelayTime += kStagger;
        if (GameObject* g = ref.get()) {
            const Vec3 s = g->transform().localScale;
            InterfaceTween(Tweens::ScaleFrom(*g, {0.0f, 0.0f, s.z}, buttonScaleTime),
                           buttonDelayTime, Ease::EaseOutExpo);
        }
    }
    for (const Ref<GameObject>& ref : moveButtonBottomObjects) {
        buttonMoveBottomDelayTime += kStagger;
        if (GameObject* g = ref.get()) {
            // The start height is an absolute world y, the same for the whole row, so an object
            // resting higher travels further in the same time.
            const Vec3 p = g->transform().position();
            InterfaceTween(Tweens::MoveFrom(*g, {p.x, kMoveBottomFromY, p.z}, buttonMoveBottomTime),
                           buttonMoveBottomDelayTime, Ease::EaseOutExpo);
        }
    }
    for (const Ref<GameObject>& ref : moveButtonTopObjects) {
        buttonMoveTopDelayTime += kStagger;
        if (GameObject* g = ref.get()) {
            // Here the start is relative to each object: one resting at y = 300 comes in from 800,
            // and all travel the same distance.
            const Vec3 p = g->transform().position();
            InterfaceTween(Tweens::MoveFrom(*g, {p.x, p.y + kMoveTopRise, p.z}, buttonMoveTopTime),
                           buttonMoveTopDelayTime, Ease::EaseOutExpo);
        }
    }
}

TD_REGISTER_COMPONENT(PopUpTweens) {
    type.Field("popUpScaleTime", &PopUpTweens::popUpScaleTime);
    type.Field("popUpDelayTime", &PopUpTweens::popUpDelayTime);
    type.Field("tweenPopUpObjects", &PopUpTweens::tweenPopUpObjects);
    type.Field("buttonScaleTime", &PopUpTweens::buttonScaleTime);
    type.Field("buttonDelayTime", &PopUpTweens::buttonDelayTime);
    type.Field("tweenButtonObjects", &PopUpTweens::tweenButtonObjects);
    type.Field("buttonMoveBottomTime", &PopUpTweens::buttonMoveBottomTime);
    type.Field("buttonMoveBottomDelayTime", &PopUpTweens::buttonMoveBottomDelayTime);
    type.Field("moveButtonBottomObjects", &PopUpTweens::moveButtonBottomObjects);
    type.Field("buttonMoveTopTime", &PopUpTweens::buttonMoveTopTime);
    type.Field("buttonMoveTopDelayTime", &PopUpTweens::buttonMoveTopDelayTime);
    type.Field("moveButtonTopObjects", &PopUpTweens::moveButtonTopObjects);
    type.Field("delayOnStart", &PopUpTweens::delayOnStart);
    type.Field("moveBottomDelayOnStart", &PopUpTweens::moveBottomDelayOnStart);
    type.Field("moveTopDelayOnStart", &PopUpTweens::moveTopDelayOnStart);
}

}  // namespace td
