/*
 * Turns a press on any 2D sprite button into a message. Each check copies the component's fields
 * into a SpritePressState, lets the shared press functions work on the copy, and stores it back;
 * only a press that has just begun goes on to the ClaimButton lookup.
 */
#include "menu/widgets/button_event_caller.h"

#include "menu/widgets/claim_button.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace td {
namespace {

// Copies the fields in and out of the shared press state.
template <class Owner>
SpritePressState StateOf(const Owner& o) {
    // Aggregate initialization: the order here must follow the declaration order in
    // SpritePressState.
    return {o.defaultScale, o.clickScale,    o.defaultColor, o.clickColor,
            o.cam,          o.currentButton, o.buttonState};
}
// `cam` is left out because the press functions do not change it.
template <class Owner>
void Store(Owner& o, const SpritePressState& s) {
    o.defaultScale = s.defaultScale;
    o.clickScale = s.clickScale;
    o.defaultColor = s.defaultColor;
    o.clickColor = s.clickColor;
    o.currentButton = s.currentButton;
    o.buttonState = s.buttonState;
}

}  // namespace

void ButtonEventCaller::Start() {
    // Replaces whatever colours were configured; the scales need no such setup, as BeginPress
    // measures them.
    defaultColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    clickColor = kSpriteClickColor;
}

void ButtonEventCaller::Check2DCollisionButton() {
    const PrimaryPointer pointer = ReadPrimaryPointer(pointerWasDown_);
    SpritePressState state = StateOf(*this);
    ReleaseHeld(state, pointer);
    // The null test comes first because BeginPress takes a reference.
    const bool began = pointer.hit && BeginPress(state, pointer, *pointer.hit);
    // Stored before the message goes out, so a handler that changes these fields is not
    // overwritten afterwards.
    Store(*this, state);
    if (!began) return;
    ClaimButton* claim = pointer.hit->GetComponent<ClaimButton>();
    // Such an object still takes the press look; it just sends nothing.
    if (!claim || claim->MethodToCall.empty()) return;
    GameObject* receiver = claim->messageToOther.get();
    (receiver ? *receiver : gameObject()).SendMessage(claim->MethodToCall, Value());
}

TD_REGISTER_COMPONENT(ButtonEventCaller) {
    type.Field("defaultScale", &ButtonEventCaller::defaultScale);
    type.Field("clickScale", &ButtonEventCaller::clickScale);
    type.Field("defaultColor", &ButtonEventCaller::defaultColor);
    type.Field("clickColor", &ButtonEventCaller::clickColor);
    type.Field("cam", &ButtonEventCaller::cam);
    type.Field("currentButton", &ButtonEventCaller::currentButton);
    type.Field("buttonState", &ButtonEventCaller::buttonState);
    type.Method("Check2DCollisionButton", &ButtonEventCaller::Check2DCollisionButton);
}

}  // namespace td
