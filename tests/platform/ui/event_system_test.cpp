/*
 * Queues presses, moves and releases on the fixture's event system, processes them, then checks
 * which object was hit, what its handlers recorded and how often onClick fired. Two routes reach a
 * button: pointer events, which wait in a queue and go through the hit test, and Click, which
 * addresses one button directly and acts at once. The queue is emptied by ProcessPointerEvents or
 * by a whole engine frame, so a check placed before either sees the old state. Pointer positions
 * count from the bottom left corner of a 1280 by 720 canvas, while panels are placed from its
 * centre.
 */
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace td {

// Records the pointer events its object receives.
class PointerRecorder : public Component, public IPointerHandler {
  public:
    // Entries keep delivery order and carry the pointer id, so comparing the whole list checks
    // order, finger and the absence of extra events at once.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEvent& e) override {
        events.push_back("down " + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEvent& e) override {
        events.push_back("up " + std::to_string(e.pointerId));
    }
};

// A receiver for bindings by name.
class ClickCounter : public Component {
  public:
    int clicks = 0;
    int total = 0;
    void Hit() { ++clicks; }
    void Add(int n) { total += n; }
};

TD_REGISTER_COMPONENT(PointerRecorder) {}
// Bindings look their method up by text, so Hit and Add can be bound only under the names given
// here.
TD_REGISTER_COMPONENT(ClickCounter) {
    type.Field("clicks", &ClickCounter::clicks);
    type.Method("Hit", &ClickCounter::Hit);
    type.Method("Add", &ClickCounter::Add);
}

namespace testing {
namespace {

class EventSystemTest : public UiTest {
  protected:
    // Subtracts the canvas centre because Centered counts from there: {300, 300} becomes {-340,
    // -60}, and the default size then covers x 250 to 350 and y 275 to 325.
    Button& MakeButton(const char* name, Vec2 at, Vec2 size = {100, 50},
                       GameObject* parent = nullptr) {
        RectTransform& rt = Panel(name, Centered(at - Vec2(640, 360), size), parent);
        return rt.gameObject().AddComponent<Button>();
    }
    // Press and release are queued together and delivered in one pass, so any click has already
    // happened when Tap returns.
    void Tap(int id, Vec2 at) {
        events->PointerDown(id, at);
        events->PointerUp(id, at);
        events->ProcessPointerEvents();
    }
};

TEST_F(EventSystemTest, TheTopmostTargetInDrawOrderIsHit) {
    // Below spans x 540 to 740 and Above x 590 to 790, so x 700 lies in both and x 560 in Below
    // alone.
    RectTransform& below = Panel("Below", Centered({0, 0}, {200, 200}));
    RectTransform& above = Panel("Above", Centered({50, 0}, {200, 200}));
    EXPECT_EQ(RaycastInterface({700, 360}), &above.gameObject());  // overlap: later sibling
    EXPECT_EQ(RaycastInterface({560, 360}), &below.gameObject());  // only the lower one
    EXPECT_EQ(RaycastInterface({10, 10}), nullptr);

    // Three ways to take Above out of the hit test, tried one at a time; each is undone before the
    // next, so every result has a single cause.
    above.gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(RaycastInterface({700, 360}), &below.gameObject());
    above.gameObject().GetComponent<Image>()->raycastTarget = true;
    above.gameObject().SetActive(false);
    EXPECT_EQ(RaycastInterface({700, 360}), &below.gameObject());
    above.gameObject().SetActive(true);
    above.gameObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(RaycastInterface({700, 360}), &below.gameObject());
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    RectTransform& base = Panel("Base", Centered({0, 0}, {100, 100}));
    GameObject& popupRoot = scene().CreateObject("Popup");
    popupRoot.AddComponent<RectTransform>();
    popupRoot.AddComponent<Canvas>();
    RectTransform& cover = Panel("Cover", Centered({0, 0}, {1280, 720}), &popupRoot);

    EXPECT_EQ(RaycastInterface({640, 360}),
              &cover.gameObject());  // same order: newer canvas on top
    // This is the fixture's canvas, which holds Base. Order 10 lifts it over the newer Popup,
    // although Cover still spans the full canvas.
    canvas->sortingOrder = 10;
    EXPECT_EQ(RaycastInterface({640, 360}), &base.gameObject());

    // The list runs from back to front, so its last entry must be the object the hit test picked.
    std::vector<Graphic*> drawn;
    CollectDrawList(drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.front(), cover.gameObject().GetComponent<Image>());
    EXPECT_EQ(drawn.back(), base.gameObject().GetComponent<Image>());
}

TEST_F(EventSystemTest, LabelsDoNotSwallowTheirButtonsPress) {
    Button& button = MakeButton("Play", {640, 360});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // A caption over the button, as a sibling drawn later.
    RectTransform& caption = Element("Caption", Centered({0, 0}, {100, 50}));
    caption.gameObject().AddComponent<Text>().text = "PLAY";
    // An icon inside the button: the press goes up to the button.
    Panel("Icon", Centered({0, 0}, {20, 20}), &button.gameObject());

    Tap(0, {640, 360});
    EXPECT_EQ(clicks, 1);
    // The icon spans x 630 to 650, so the first tap lands on it and this one misses it. Here just
    // the caption lies over the button, and the click shows that text lets the press through.
    Tap(0, {600, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressAndReleaseOverTheButtonClicksIt) {
    Button& button = MakeButton("Button", {300, 300});
    auto& recorder = button.gameObject().AddComponent<PointerRecorder>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    events->PointerDown(0, {300, 300});
    events->ProcessPointerEvents();
    // The press alone changes the state; the click waits for a release over the same button, here
    // 10 and 5 units away but still inside.
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(button.state(), ButtonState::Pressed);
    events->PointerUp(0, {310, 305});
    events->ProcessPointerEvents();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down 0", "up 0"}));

    // Dragged off before release: the release is delivered, no click.
    events->PointerDown(0, {300, 300});
    events->PointerMove(0, {900, 600});
    events->PointerUp(0, {900, 600});
    events->ProcessPointerEvents();
    EXPECT_EQ(clicks, 1);
    // The second press added its own "down 0", so a lost release would leave that as the last
    // entry.
    EXPECT_EQ(recorder.events.back(), "up 0");
}

TEST_F(EventSystemTest, HiddenOrNonInteractableButtonsDoNothing) {
    Button& button = MakeButton("Button", {300, 300});
    auto& recorder = button.gameObject().AddComponent<PointerRecorder>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    button.interactable = false;
    EXPECT_EQ(button.state(), ButtonState::Disabled);
    Tap(0, {300, 300});
    EXPECT_EQ(events->Click(button), ClickOutcome::NotInteractable);
    EXPECT_TRUE(recorder.events.empty());  // a disabled control gets no press either

    // Interactable is restored first, so that Hidden can come from the inactive object alone.
    button.interactable = true;
    button.gameObject().SetActive(false);
    Tap(0, {300, 300});
    EXPECT_EQ(events->Click(button), ClickOutcome::Hidden);

    button.gameObject().SetActive(true);
    // Zero in x and y leaves the button active and interactable but without area, which Click
    // reports apart from Hidden.
    button.transform().localScale = Vec3(0, 0, 1);  // waiting for its pop-in
    Tap(0, {300, 300});
    EXPECT_EQ(events->Click(button), ClickOutcome::NoArea);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(recorder.events.empty());

    button.transform().localScale = Vec3(1);
    EXPECT_EQ(events->Click(button), ClickOutcome::Clicked);
    EXPECT_EQ(clicks, 1);
    // Comparing the full list shows that a scripted click runs the same down and up handlers,
    // under its own pointer id.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down " + std::to_string(EventSystem::kScriptedPointerId),
                                        "up " + std::to_string(EventSystem::kScriptedPointerId)}));
}

TEST_F(EventSystemTest, ScriptedClicksReachTheButtonUnderACover) {
    Button& button = MakeButton("Button", {640, 360});
    // A later sibling over the full canvas, so the hit test stops here; Click does not depend on
    // that test.
    Panel("Cover", Centered({0, 0}, {1280, 720}));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap(0, {640, 360});
    EXPECT_EQ(clicks, 0);  // the player's finger hits the cover
    EXPECT_EQ(events->Click(button), ClickOutcome::Clicked);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BindingsByNameRunBeforeListenersAndCanBeRemoved) {
    Button& button = MakeButton("Button", {300, 300});
    GameObject& manager = scene().CreateObject("Manager");
    auto& counter = manager.AddComponent<ClickCounter>();
    std::vector<std::string> order;
    // Notes the count at the moment it runs: "listener 0" would mean it came before Hit.
    button.onClick.AddListener(
        [&] { order.push_back("listener " + std::to_string(counter.clicks)); });
    button.onClick.AddBinding(counter, "Hit");
    // The second form names an object and "Type.Method", and stores the argument: each click
    // passes 5 to Add.
    button.onClick.AddBinding(manager, "ClickCounter.Add", {Value(5)});

    events->Click(button);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"listener 1"}));  // bindings ran first

    EXPECT_TRUE(button.onClick.RemoveBinding(counter, "Hit"));
    EXPECT_FALSE(button.onClick.RemoveBinding(counter, "Hit"));
    // Added through the manager with a qualified name, yet found by component and bare method
    // name, so removal does not depend on the form used to add.
    EXPECT_TRUE(button.onClick.RemoveBinding(counter, "Add"));
    events->Click(button);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.total, 5);
}

TEST_F(EventSystemTest, ABrokenBindingIsLoggedAndTheRestStillRun) {
    Button& button = MakeButton("Button", {300, 300});
    GameObject& manager = scene().CreateObject("Manager");
    auto& counter = manager.AddComponent<ClickCounter>();
    button.onClick.AddBinding(manager, "ClickCounter.NoSuchMethod");
    button.onClick.AddBinding(manager, "NoSuchType.Hit");
    button.onClick.AddBinding(counter, "Hit");
    // Cleared after the bindings are added, so the messages checked below must come from the click
    // itself.
    Debug::Clear();
    events->Click(button);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(Debug::Contains("NoSuchMethod"));
    EXPECT_TRUE(Debug::Contains("NoSuchType"));
}

TEST_F(EventSystemTest, BindingsAndOwnedListenersOfADestroyedComponentAreSkipped) {
    Button& button = MakeButton("Button", {300, 300});
    GameObject& manager = scene().CreateObject("Manager");
    auto& counter = manager.AddComponent<ClickCounter>();
    auto& other = scene().CreateObject("Other").AddComponent<ClickCounter>();
    int owned = 0, free = 0;
    button.onClick.AddBinding(counter, "Hit");
    button.onClick.AddBinding(other, "Hit");
    // Passing counter ties this listener to that component; the next one has no owner and goes on
    // running.
    button.onClick.AddListener(counter, [&] { ++owned; });
    button.onClick.AddListener([&] { ++free; });
    events->Click(button);
    EXPECT_EQ(owned, 1);

    Object::Destroy(counter);  // skipped at once, freed at the frame end
    // Frees counter, so its reference must not be used from here on; the checks read the local
    // counts and the other component.
    engine.RunFrame(1.0f / 60.0f);
    Debug::Clear();
    events->Click(button);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(other.clicks, 2);
    EXPECT_TRUE(Debug::Contains("the target of Hit was destroyed"));
}

TEST_F(EventSystemTest, AReleaseAfterThePressedObjectIsDestroyedGoesNowhere) {
    Button& button = MakeButton("Button", {640, 360});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    events->PointerDown(1, {640, 360});
    events->ProcessPointerEvents();
    Object::Destroy(button.gameObject());
    engine.RunFrame(1.0f / 60.0f);  // freed
    // Finger 1 has not been lifted, yet the lookup gives null instead of a stale pointer, and the
    // release below finds no receiver.
    EXPECT_EQ(events->pressedObject(1), nullptr);
    events->PointerUp(1, {640, 360});
    events->ProcessPointerEvents();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ListenersAreRemovedById) {
    Button& button = MakeButton("Button", {300, 300});
    int a = 0, b = 0;
    // The id is the handle for removal, since two lambdas cannot be compared with each other.
    const auto idA = button.onClick.AddListener([&] { ++a; });
    button.onClick.AddListener([&] { ++b; });
    button.onClick.RemoveListener(idA);
    events->Click(button);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, EachFingerPressesAndReleasesItsOwnControl) {
    RectTransform& gas = Panel("Gas", Centered({400, -200}, {150, 150}));
    RectTransform& brake = Panel("Brake", Centered({-400, -200}, {150, 150}));
    auto& gasPedal = gas.gameObject().AddComponent<PointerRecorder>();
    auto& brakePedal = brake.gameObject().AddComponent<PointerRecorder>();

    // Gas sits at {400, -200} from the centre, which is {640 + 400, 360 - 200} = {1040, 160} here;
    // Brake comes to {240, 160}.
    events->PointerDown(1, {1040, 160});
    events->PointerDown(2, {240, 160});
    events->ProcessPointerEvents();
    EXPECT_EQ(events->pressedObject(1), &gas.gameObject());
    EXPECT_EQ(events->pressedObject(2), &brake.gameObject());

    // The finger that pressed last lifts first, so a single shared pressed object would fail the
    // checks that follow.
    events->PointerUp(2, {240, 160});
    events->ProcessPointerEvents();
    EXPECT_EQ(gasPedal.events, (std::vector<std::string>{"down 1"}));
    EXPECT_EQ(brakePedal.events, (std::vector<std::string>{"down 2", "up 2"}));
    EXPECT_TRUE(events->IsPointerDown(1));
    EXPECT_FALSE(events->IsPointerDown(2));

    // The gas finger slides off the pedal: its release still reaches the pedal.
    events->PointerUp(1, {640, 600});
    events->ProcessPointerEvents();
    EXPECT_EQ(gasPedal.events, (std::vector<std::string>{"down 1", "up 1"}));
}

TEST_F(EventSystemTest, AReleaseAfterThePressedObjectIsHiddenGoesNowhere) {
    RectTransform& gas = Panel("Gas", Centered({0, 0}, {150, 150}));
    auto& pedal = gas.gameObject().AddComponent<PointerRecorder>();
    events->PointerDown(1, {640, 360});
    events->ProcessPointerEvents();
    // The object stays alive, unlike after Destroy, so the recorder can still be read to show that
    // no "up 1" arrived.
    gas.gameObject().SetActive(false);
    events->PointerUp(1, {640, 360});
    events->ProcessPointerEvents();
    EXPECT_EQ(pedal.events, (std::vector<std::string>{"down 1"}));
}

TEST_F(EventSystemTest, TheInterfacePassDeliversQueuedPointers) {
    Button& button = MakeButton("Button", {300, 300});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    events->PointerDown(0, {300, 300});
    events->PointerUp(0, {300, 300});
    EXPECT_EQ(clicks, 0);  // queued until the interface pass
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointersGivenToTheInterfaceFeedThePointerReadings) {
    // Pointer 0 feeds the mouse readings and pointer 2 a touch, so two pressed pointers give a
    // touch count of 1.
    events->PointerDown(0, {200, 100});
    events->PointerDown(2, {900, 600});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(PointerInput::GetMouseButtonDown(0));
    EXPECT_EQ(PointerInput::mousePosition(), Vec2(200, 100));
    // Stops the test if there is no touch, because GetTouch takes an index and not a finger id:
    // index 0 holds finger 2.
    ASSERT_EQ(PointerInput::touchCount(), 1);
    EXPECT_EQ(PointerInput::GetTouch(0).fingerId, 2);

    events->PointerMove(0, {230, 100});
    events->PointerMove(2, {880, 600});
    events->PointerDown(EventSystem::kScriptedPointerId, {1, 1});  // no pointer of the readings
    engine.RunFrame(1.0f / 60.0f);
    // Pointer 0 moved 230 - 200 = 30 units and the axis reads a tenth of that; the touch delta is
    // unscaled, 880 - 900 = -20.
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse X"), 3.0f);
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, Vec2(-20, 0));
    EXPECT_EQ(PointerInput::touchCount(), 1);

    events->PointerUp(0, {230, 100});
    events->PointerUp(2, {880, 600});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(PointerInput::GetMouseButtonUp(0));
    // A lifted touch is still listed in the frame of its release, which is where Ended can be
    // read.
    EXPECT_EQ(PointerInput::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace testing
}  // namespace td
