#include "platform/ui/focus_navigator.h"

#include <map>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace td::testing {
namespace {

struct Place {
    const char* name;
    Vec2 at;  // centre, from the canvas centre
    Vec2 size;
};

class FocusNavigatorTest : public UiTest {
  public:
    using UiTest::Centered;
    using UiTest::Panel;
    FocusNavigatorTest() { navigator = &canvasObject->AddComponent<FocusNavigator>(); }

    Button& AddButton(const Place& p, GameObject* parent = nullptr) {
        Button& b =
            Panel(p.name, Centered(p.at, p.size), parent).gameObject().AddComponent<Button>();
        b.onClick.AddListener([this, name = std::string(p.name)] { clicks.push_back(name); });
        buttons[p.name] = &b;
        return b;
    }
    void Layout(const std::vector<Place>& places) {
        for (const Place& p : places) AddButton(p);
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frame();
        Input::SetKey(key, false);
        Frame();
    }
    void Pad(GamepadButton button) {
        Input::SetGamepadButton(button, true);
        Frame();
        Input::SetGamepadButton(button, false);
        Frame();
    }
    std::string Focused() const {
        Button* f = navigator->focused();
        return f ? f->gameObject().name : "";
    }

    FocusNavigator* navigator = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
};

const std::vector<Place> kGrid = {
    {"A1", {-200, 100}, {120, 60}},  {"B1", {0, 100}, {120, 60}},  {"C1", {200, 100}, {120, 60}},
    {"A2", {-200, -100}, {120, 60}}, {"B2", {0, -100}, {120, 60}}, {"C2", {200, -100}, {120, 60}},
};

TEST_F(FocusNavigatorTest, DirectionPicksTheNearestButtonThatWay) {
    struct Case {
        const char* layout;
        std::vector<Place> places;
        const char* from;
        FocusDirection direction;
        const char* expected;  // the focus after the move ("from" when nothing lies that way)
    };
    const std::vector<Case> cases = {
        {"grid", kGrid, "B1", FocusDirection::Right, "C1"},
        {"grid", kGrid, "B1", FocusDirection::Left, "A1"},
        {"grid", kGrid, "B1", FocusDirection::Down, "B2"},
        {"grid", kGrid, "B1", FocusDirection::Up, "B1"},
        {"grid", kGrid, "C2", FocusDirection::Right, "C2"},
        {"grid", kGrid, "A2", FocusDirection::Up, "A1"},
        // A button level with the focus beats a nearer one off to the side.
        {"level beats diagonal",
         {{"From", {-300, 0}, {100, 60}},
          {"High", {-100, 200}, {100, 60}},
          {"Level", {100, -20}, {100, 60}}},
         "From",
         FocusDirection::Right,
         "Level"},
        // Of two in the same column, the nearer.
        {"column",
         {{"Top", {0, 250}, {300, 60}},
          {"Middle", {0, 50}, {300, 60}},
          {"Low", {0, -150}, {300, 60}}},
         "Low",
         FocusDirection::Up,
         "Middle"},
        // Sizes differ: a wide button under two narrow ones is reached from either.
        {"wide bar",
         {{"Left", {-150, 100}, {200, 60}},
          {"Right", {150, 100}, {200, 60}},
          {"Wide", {0, -100}, {600, 60}}},
         "Right",
         FocusDirection::Down,
         "Wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " from " + c.from);
        GameObject& page = scene().CreateObject("Page", &canvasObject->transform());
        page.AddComponent<RectTransform>().Set(Centered({0, 0}, {1280, 720}));
        for (const Place& p : c.places) AddButton(p, &page);
        ASSERT_TRUE(navigator->Focus(*buttons[c.from]));
        navigator->Move(c.direction);
        EXPECT_EQ(Focused(), c.expected);
        Object::Destroy(page);
        buttons.clear();
        Frame();
    }
}

TEST_F(FocusNavigatorTest, ButtonsThatCannotBePressedAreSkipped) {
    struct Case {
        const char* what;
        void (*hide)(Button& b1, FocusNavigatorTest& test);
    };
    const std::vector<Case> cases = {
        {"not interactable", [](Button& b, FocusNavigatorTest&) { b.interactable = false; }},
        {"inactive", [](Button& b, FocusNavigatorTest&) { b.gameObject().SetActive(false); }},
        {"button disabled", [](Button& b, FocusNavigatorTest&) { b.SetEnabled(false); }},
        {"scaled to nothing",
         [](Button& b, FocusNavigatorTest&) { b.transform().localScale = Vec3(0.0f); }},
        {"excluded", [](Button& b, FocusNavigatorTest& t) { t.navigator->Exclude(b); }},
        {"covered by a panel",
         [](Button&, FocusNavigatorTest& t) {
             t.Panel("Cover", FocusNavigatorTest::Centered({0, 100}, {200, 100}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusNavigatorTest& self = *this;
        Layout({{"A1", {-200, 100}, {120, 60}},
                {"B1", {0, 100}, {120, 60}},
                {"C1", {200, 100}, {120, 60}}});
        c.hide(*buttons["B1"], self);
        ASSERT_TRUE(navigator->Focus(*buttons["A1"]));
        navigator->Move(FocusDirection::Right);
        EXPECT_EQ(Focused(), "C1");
        EXPECT_FALSE(navigator->Focus(*buttons["B1"]));
        std::vector<Button*> focusable;
        navigator->CollectFocusable(focusable);
        EXPECT_EQ(focusable.size(), 2u);
        for (Transform* child : canvasObject->transform().children())
            Object::Destroy(child->gameObject());
        buttons.clear();
        Frame();
    }
}

TEST_F(FocusNavigatorTest, KeysAndPadMoveShowAndPress) {
    Layout(kGrid);
    Frame();
    EXPECT_FALSE(navigator->ringVisible());
    // The first key shows the focus on the top-left button without moving it.
    Tap(KeyCode::Right);
    EXPECT_TRUE(navigator->ringVisible());
    EXPECT_EQ(Focused(), "A1");
    Tap(KeyCode::Right);
    EXPECT_EQ(Focused(), "B1");
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "B2");
    Tap(KeyCode::Return);
    Pad(GamepadButton::South);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B2", "B2"}));
    // The ring sits around the focused button.
    const Rect ring = navigator->ringRect();
    EXPECT_TRUE(ring.Contains(
        ComputeCanvasRect(*buttons["B2"]->gameObject().GetComponent<RectTransform>()).center()));
    EXPECT_GT(ring.width, 120.0f);
    // A pointer press hands the page back to the pointer.
    events->PointerDown(0, {100, 100});
    events->PointerUp(0, {100, 100});
    Frame();  // the interface pass delivers the press
    Frame();
    EXPECT_FALSE(navigator->ringVisible());
}

TEST_F(FocusNavigatorTest, EscapeAndPadBRunTheBackAction) {
    Layout(kGrid);
    int backs = 0;
    navigator->SetBackAction([&] { ++backs; });
    Tap(KeyCode::Escape);
    Pad(GamepadButton::East);
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(clicks.empty());
    navigator->SetBackAction(nullptr);
    Tap(KeyCode::Escape);
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigatorTest, FocusStartsOnTheDefaultAndComesBackToIt) {
    Layout(kGrid);
    navigator->SetDefault(*buttons["C2"]);
    Tap(KeyCode::Down);
    EXPECT_EQ(Focused(), "C2");
    // A popup over the page: its button takes the focus, the page's are covered.
    GameObject& popup = Panel("Popup", Centered({0, 0}, {1280, 720})).gameObject();
    AddButton({"Ok", {0, 0}, {200, 80}}, &popup);
    Tap(KeyCode::Left);
    EXPECT_EQ(Focused(), "Ok");
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    // The popup goes: the focus is back on the page's default.
    popup.SetActive(false);
    Tap(KeyCode::Up);
    EXPECT_EQ(Focused(), "C1");  // settled on C2, then moved up
}

TEST_F(FocusNavigatorTest, TheFirstDefaultShowingWins) {
    // Two pages on one canvas, each naming its default; one shows at a time.
    GameObject& first = Element("First", Centered({0, 0}, {1280, 720})).gameObject();
    GameObject& second = Element("Second", Centered({0, 0}, {1280, 720})).gameObject();
    Button& a = AddButton({"A", {0, 100}, {200, 60}}, &first);
    AddButton({"A2", {0, -100}, {200, 60}}, &first);
    AddButton({"B0", {0, 100}, {200, 60}}, &second);
    Button& b = AddButton({"B", {0, -100}, {200, 60}}, &second);
    navigator->SetDefault(a);
    navigator->AddDefault(b);
    second.SetActive(false);
    Tap(KeyCode::Down);
    EXPECT_EQ(Focused(), "A");
    first.SetActive(false);
    second.SetActive(true);
    Tap(KeyCode::Return);  // settles on the showing page's default before pressing
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(FocusNavigatorTest, TheTopmostCanvasTakesTheKeyOnce) {
    Layout(kGrid);
    // A second canvas over the first, shown by the first's B1 button.
    GameObject& overObject = scene().CreateObject("Over");
    overObject.AddComponent<RectTransform>();
    overObject.AddComponent<Canvas>().sortingOrder = 5;
    auto& over = overObject.AddComponent<FocusNavigator>();
    Button& yes =
        Panel("Yes", Centered({0, 0}, {200, 80}), &overObject).gameObject().AddComponent<Button>();
    int yesClicks = 0;
    yes.onClick.AddListener([&] { ++yesClicks; });
    overObject.SetActive(false);
    buttons["B1"]->onClick.AddListener([&] { overObject.SetActive(true); });
    navigator->SetDefault(*buttons["B1"]);
    Tap(KeyCode::Return);     // shows the ring
    Tap(KeyCode::Return);     // presses B1, which opens the canvas over it
    EXPECT_EQ(yesClicks, 0);  // that Enter was the page's, not the new canvas's
    EXPECT_EQ(FocusNavigator::Active(), &over);
    Tap(KeyCode::Return);
    Tap(KeyCode::Return);
    EXPECT_EQ(yesClicks, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"B1"});
    overObject.SetActive(false);
    EXPECT_EQ(FocusNavigator::Active(), navigator);
}

}  // namespace
}  // namespace td::testing
