// 2D sprite buttons pressed through the engine's pointer events, as a
// player's finger presses them.

#include <gtest/gtest.h>

#include "menu/widgets/button_event_caller.h"
#include "menu/widgets/claim_button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace td {

// Counts the calls that reach it, so a test can tell which object a button called and how often.
class PressCounter : public Component {
  public:
    int claims = 0;
    void Claim() { ++claims; }
};
// Registering the method under its name is what lets a button reach it through the text in
// MethodToCall.
TD_REGISTER_COMPONENT(PressCounter) {
    type.Method("Claim", &PressCounter::Claim);
}

namespace {

void ExpectColor(Color a, Color b) {
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << i;
}

// Two buttons share one dispatcher. The sprite names a receiver of its own and the plain one names
// none, so its call goes to the dispatcher's object. A counter on each target shows where a press
// ended up.
class SpriteButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        GameObject& d = scene().CreateObject("Dispatcher");
        dispatcher = &d.AddComponent<ButtonEventCaller>();
        dispatcherCounter = &d.AddComponent<PressCounter>();
        receiver = &scene().CreateObject("Receiver").AddComponent<PressCounter>();

        GameObject& s = Button("Sprite", {100, 100});
        sprite = &s.AddComponent<Image>();
        // The image takes no pointer hits itself, which leaves the box collider to be pressed.
        sprite->raycastTarget = false;
        sprite->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
        s.GetComponent<ClaimButton>()->messageToOther = receiver->gameObject();
        plain = &Button("Plain", {300, 100});
        Frames(1);
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    GameObject& Button(const char* name, Vec2 at) {
        GameObject& g = scene().CreateObject(name);
        g.transform().localPosition = Vec3(at, 0.0f);
        // The box is 50 units across, so a press at {110, 95} still lands on the sprite placed at
        // {100, 100}.
        g.AddComponent<BoxCollider2D>().size = Vec2(50.0f);
        g.AddComponent<ClaimButton>().MethodToCall = "Claim";
        return g;
    }
    EventSystem& events() { return *engine.GetSystem<EventSystem>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
    // Frames run after the pointer event so that the buttons have handled it before the test
    // checks anything.
    void Press(Vec2 at) {
        events().PointerDown(0, at);
        Frames(2);
    }
    void Release(Vec2 at) {
        events().PointerUp(0, at);
        Frames(2);
    }

    Engine engine;
    ButtonEventCaller* dispatcher = nullptr;
    PressCounter* dispatcherCounter = nullptr;
    PressCounter* receiver = nullptr;
    Image* sprite = nullptr;
    GameObject* plain = nullptr;
};

TEST_F(SpriteButtonTest, ASpriteTakesTheClickColourWhileHeldAndCallsItsReceiver) {
    Press({110, 95});
    ExpectColor(sprite->color, Color(1.0f, 1.0f, 0.5f, 0.5f));
    // Two frames have passed with the finger down and the count is still 1: a press calls once,
    // not once a frame, and the release below adds nothing.
    EXPECT_EQ(receiver->claims, 1);
    EXPECT_EQ(dispatcherCounter->claims, 0);
    EXPECT_TRUE(dispatcher->buttonState);
    EXPECT_EQ(dispatcher->currentButton.get(), &sprite->gameObject());
    Release({110, 95});
    // Release sets plain white; it does not bring back the colour the sprite had before the press.
    ExpectColor(sprite->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(dispatcher->buttonState);
    EXPECT_FALSE(dispatcher->currentButton);
    EXPECT_EQ(receiver->claims, 1);
}

TEST_F(SpriteButtonTest, AButtonWithoutASpriteGrowsWhileHeldAndCallsTheDispatcher) {
    // Uneven scales show that growth adds 0.1 to each axis: 2.0 becomes 2.1, where growing by a
    // tenth would give 2.2.
    plain->transform().localScale = {2.0f, 1.0f, 1.0f};
    Press({300, 100});
    EXPECT_FLOAT_EQ(plain->transform().localScale.x, 2.1f);
    EXPECT_FLOAT_EQ(plain->transform().localScale.y, 1.1f);
    EXPECT_FLOAT_EQ(plain->transform().localScale.z, 1.1f);
    EXPECT_EQ(dispatcherCounter->claims, 1);
    Release({300, 100});
    EXPECT_FLOAT_EQ(plain->transform().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(plain->transform().localScale.y, 1.0f);
}

TEST_F(SpriteButtonTest, ASecondButtonDoesNothingUntilTheFirstIsReleased) {
    Press({100, 100});
    events().PointerMove(0, {300, 100});
    // With no release in between, the first button is still the current one and this press is
    // ignored. Only after the release does the same press count.
    Press({300, 100});  // the finger lands again on the other button, never lifted
    EXPECT_EQ(dispatcherCounter->claims, 0);
    EXPECT_FLOAT_EQ(plain->transform().localScale.x, 1.0f);
    Release({300, 100});
    Press({300, 100});
    EXPECT_EQ(dispatcherCounter->claims, 1);
}

TEST_F(SpriteButtonTest, APressBesideEveryButtonDoesNothing) {
    Press({600, 600});
    EXPECT_FALSE(dispatcher->buttonState);
    EXPECT_EQ(receiver->claims + dispatcherCounter->claims, 0);
}

TEST_F(SpriteButtonTest, ALevelButtonsOwnCheckStoresItsNumber) {
    GameObject& level = Button("Level12", {500, 300});
    // The tag is set before the frame in which the button starts.
    level.tag = ClaimButton::kLevelButtonTag;
    Frames(1);
    ClaimButton& claim = *level.GetComponent<ClaimButton>();
    EXPECT_EQ(claim.buttonEventCaller.get(), dispatcher);
    events().PointerDown(0, {500, 300});
    Frames(1);
    claim.Check2DCollisionButton();  // nothing runs it by itself
    Frames(1);
    claim.Check2DCollisionButton();
    // The number comes from the object's name, Level12, and is stored under the key "Level".
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12);
    EXPECT_EQ(dispatcherCounter->claims, 2);  // the dispatcher's own press, and the button's
}

// The digits may stand anywhere in the name. A name with none gives -1, and so does a number too
// large for an int, such as 99999999999 against a 32-bit limit of 2147483647.
TEST(ClaimButtonNames, GiveTheirNumber) {
    EXPECT_EQ(ClaimButton::NumberInName("Level12"), 12);
    EXPECT_EQ(ClaimButton::NumberInName("7"), 7);
    EXPECT_EQ(ClaimButton::NumberInName("Btn_3_x"), 3);
    EXPECT_EQ(ClaimButton::NumberInName("Level"), -1);
    EXPECT_EQ(ClaimButton::NumberInName("Level99999999999"), -1);
}

}  // namespace
}  // namespace td
