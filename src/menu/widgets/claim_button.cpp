/*
 * Lets one sprite button check for its own press, using the same press steps as the scene's
 * dispatcher. Start captures the resting look and looks up the ButtonEventCaller; a check then
 * updates the press state, sends the message, and for a level button saves the number found in its
 * name.
 */
#include "menu/widgets/claim_button.h"

#include <cctype>

#include "game/data/preference_keys.h"
#include "menu/widgets/button_event_caller.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"

namespace td {

// Takes the first run of digits and ignores the rest: "World2Level7" gives 2. "Level0" gives 0,
// which is a valid result, so callers must test for a negative value and not for zero.
int ClaimButton::NumberInName(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    if (i == name.size()) return -1;
    long long n = 0;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        n = n * 10 + (name[i] - '0');
        // Testing after each digit also prevents overflow: `n` is at most 1,000,000 before the
        // next digit, so it never passes 10,000,009.
        if (n > 1'000'000) return -1;  // no level is numbered like that
    }
    return static_cast<int>(n);
}

void ClaimButton::Start() {
    if (Graphic* sprite = GetComponent<Graphic>()) defaultColor = sprite->color;
    clickColor = kSpriteClickColor;
    defaultScale = transform().localScale;
    clickScale = defaultScale + Vec3(kSpriteClickGrowth);
    // A reference configured beforehand is replaced only when the scene has a caller.
    if (auto* caller = Object::FindObjectOfType<ButtonEventCaller>()) buttonEventCaller = caller;
}

void ClaimButton::Check2DCollisionButton() {
    const PrimaryPointer pointer = ReadPrimaryPointer(pointerWasDown_);
    SpritePressState state{defaultScale, clickScale,    defaultColor, clickColor,
                           cam,          currentButton, buttonState};
    ReleaseHeld(state, pointer);
    GameObject* hit = pointer.hit;
    // The match is by name and not by identity, and the press look goes to the object that was
    // hit.
    const bool began = hit && hit->name == gameObject().name && BeginPress(state, pointer, *hit);
    // The colours and `cam` are not copied back, since the press functions only read the colours
    // and leave `cam` alone.
    defaultScale = state.defaultScale;
    clickScale = state.clickScale;
    currentButton = state.currentButton;
    buttonState = state.buttonState;
    if (!began) return;
    GameObject* receiver = messageToOther.get();
    // There is no fallback to this button's own object. With no receiver the message is dropped,
    // but the level below is still stored.
    if (!receiver)
        if (ButtonEventCaller* caller = buttonEventCaller.get()) receiver = &caller->gameObject();
    if (receiver && !MethodToCall.empty()) receiver->SendMessage(MethodToCall, Value());
    // The tag is read from the object that was hit, as is the name the number comes from.
    if (!hit->CompareTag(kLevelButtonTag)) return;
    const int level = NumberInName(hit->name);
    if (level < 0) {
        Debug::LogWarning("level button \"" + hit->name + "\" has no number in its name");
        return;
    }
    PlayerPrefs::SetInt(PrefKey("Level").name, level);
}

TD_REGISTER_COMPONENT(ClaimButton) {
    type.Field("buttonEventCaller", &ClaimButton::buttonEventCaller);
    type.Field("MethodToCall", &ClaimButton::MethodToCall);
    type.Field("defaultScale", &ClaimButton::defaultScale);
    type.Field("clickScale", &ClaimButton::clickScale);
    type.Field("defaultColor", &ClaimButton::defaultColor);
    type.Field("clickColor", &ClaimButton::clickColor);
    type.Field("messageToOther", &ClaimButton::messageToOther);
    type.Field("cam", &ClaimButton::cam);
    type.Field("currentButton", &ClaimButton::currentButton);
    type.Field("buttonState", &ClaimButton::buttonState);
    type.Method("Check2DCollisionButton", &ClaimButton::Check2DCollisionButton);
}

}  // namespace td
