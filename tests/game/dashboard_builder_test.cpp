// The dashboard as BuildDashboard lays it out: every field set, the panels
// of later moments hidden, the buttons bound, and the driving view readable.

#include "game/dashboard_builder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dashboard_fixture.h"
#include "game/game_manager.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

using D = KVD_UIDashboardDisplay;

class DashboardBuilder : public testing::DashboardTest {
  protected:
    Rect RectOf(GameObject& g) { return ComputeCanvasRect(*g.GetComponent<RectTransform>()); }
    Rect RectOf(std::string_view path) { return RectOf(Find(path)); }
    void Tap(Vec2 at) {
        auto* events = engine->GetSystem<EventSystem>();
        events->PointerDown(1, at);
        events->PointerUp(1, at);
        Frames(1);
    }
};

// The customization menu is optional and the result page is the result
// screen's, set by the scene that builds both.
TEST_F(DashboardBuilder, SetsEveryReferenceButTheCustomizationMenuAndTheResultPage) {
    const TypeInfo* type = Registry::Get().Find("KVD_UIDashboardDisplay");
    ASSERT_NE(type, nullptr);
    int references = 0;
    for (const FieldInfo& field : type->fields) {
        const Value v = field.get(&dashboard());
        if (const auto* list = v.Get<Value::List>()) {
            ASSERT_EQ(list->size(), 3u) << field.name;
            for (const Value& e : *list) EXPECT_TRUE(e.IsReference()) << field.name;
            continue;
        }
        if (!v.IsNull() && !v.IsReference()) continue;  // not a reference
        ++references;
        if (field.name == "customizationMenu" || field.name == "resultPage")
            EXPECT_TRUE(v.IsNull());
        else
            EXPECT_TRUE(v.IsReference()) << field.name << " is not set";
    }
    EXPECT_EQ(references, 45);
}

TEST_F(DashboardBuilder, StartsWithOnlyTheDrivingViewOnScreen) {
    D& d = dashboard();
    for (auto field :
         {&D::cutSceneObjects, &D::firstTimeTutorialObj, &D::edgeDriftTutorial,
          &D::tutorialCompleteObj, &D::controllerButtons, &D::controlButtonhelp, &D::gauges,
          &D::raceHelp, &D::rightHelp, &D::showDriftScore, &D::edgeDriftObj,
          &D::hitTargetTutorialObj, &D::collectTargetTutorialObj, &D::pausePage, &D::timeOutPopUp})
        EXPECT_FALSE((d.*field)->activeInHierarchy()) << (d.*field)->name;
    for (const Ref<GameObject>& star : d.stars) EXPECT_FALSE(star->activeInHierarchy());
    EXPECT_TRUE(d.topButtons->activeInHierarchy());
    EXPECT_TRUE(d.hitObj->activeInHierarchy());
    EXPECT_EQ(d.totalDriftTxt->text, "Score: 0");
}

// The level timer sits on the time display and counts only while the
// display's parent is shown: the gauge cluster, which the level flow shows
// when the player gets control and hides at the end.
TEST_F(DashboardBuilder, TheTimeDisplayGoesWithTheGaugeCluster) {
    Text* time = engine->scenes().Find("/DashboardCanvas/Gauges/TimeTxt")->GetComponent<Text>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(&time->transform().parent()->gameObject(), dashboard().gauges.get());
    EXPECT_FALSE(time->gameObject().activeInHierarchy());
    dashboard().gauges->SetActive(true);
    EXPECT_TRUE(time->gameObject().activeInHierarchy());
    EXPECT_FALSE(RectOf(time->gameObject()).empty());
}

TEST_F(DashboardBuilder, EveryElementLiesOnTheReferenceCanvas) {
    D& d = dashboard();
    for (auto field : {&D::controllerButtons, &D::gauges, &D::cutSceneObjects})
        (d.*field)->SetActive(true);
    const Rect screen{0, 0, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};
    int checked = 0;
    for (Graphic* g : Object::FindObjectsOfType<Graphic>()) {
        const Rect r = RectOf(g->gameObject());
        EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max()))
            << g->gameObject().name << " at " << r.x << "," << r.y << " " << r.width << "x"
            << r.height;
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

// While driving, the targets, score, drift, hit counter, pause and reset
// buttons, time, gauges and the five controls are all on screen at once: none
// covers another.
TEST_F(DashboardBuilder, TheDrivingViewsPartsDoNotOverlap) {
    dashboard().controllerButtons->SetActive(true);
    dashboard().gauges->SetActive(true);
    const char* parts[] = {
        "/DashboardCanvas/Targets",
        "/DashboardCanvas/HitCounter",
        "/DashboardCanvas/Score",
        "/DashboardCanvas/DriftInProgress",
        "/DashboardCanvas/TopButtons/PauseBtn",
        "/DashboardCanvas/TopButtons/ResetBtn",
        "/DashboardCanvas/Gauges/TimePanel",
        "/DashboardCanvas/Gauges/Cluster",
        "/DashboardCanvas/ControllerButtons/LeftBtn",
        "/DashboardCanvas/ControllerButtons/RightBtn",
        "/DashboardCanvas/ControllerButtons/GasBtn",
        "/DashboardCanvas/ControllerButtons/BrakeBtn",
        "/DashboardCanvas/ControllerButtons/HandBrakeBtn",
    };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(overlap(RectOf(parts[i]), RectOf(parts[j])))
                << parts[i] << " overlaps " << parts[j];
    // The lamps above the cluster stay clear of the drift in progress.
    const Rect lamps = RectOf("/DashboardCanvas/Gauges/Cluster/ABS");
    EXPECT_FALSE(overlap(lamps, RectOf("/DashboardCanvas/ControllerButtons/RightBtn")));
}

TEST_F(DashboardBuilder, TheShadeOfThePausePageKeepsTapsOffTheControls) {
    dashboard().controllerButtons->SetActive(true);
    GameObject& gas = Find("/DashboardCanvas/ControllerButtons/GasBtn");
    const Vec2 at = RectOf(gas).center();
    auto* events = engine->GetSystem<EventSystem>();
    events->PointerDown(1, at);
    Frames(1);
    EXPECT_TRUE(gas.GetComponent<KVD_UIController>()->pressing);
    events->PointerUp(1, at);
    dashboard().PauseGame();
    events->PointerDown(2, at);
    Frames(1);
    EXPECT_FALSE(gas.GetComponent<KVD_UIController>()->pressing);
    events->PointerUp(2, at);
}

// Each tutorial panel's button goes to its handler, which hands over to the
// scene's level flow; this course has none, and says so.
TEST_F(DashboardBuilder, TutorialButtonsHandOverToTheLevelFlow) {
    struct Case {
        Ref<GameObject> D::*panel;
        const char* handler;
    } cases[] = {{&D::firstTimeTutorialObj, "ContinueTutorial"},
                 {&D::edgeDriftTutorial, "ContinueEdgeTutorial"},
                 {&D::showDriftScore, "ContinueAfterScoreDisplay"},
                 {&D::edgeDriftObj, "ContinueAfterEdgeDrift"},
                 {&D::tutorialCompleteObj, "HideTutorialComplete"}};
    for (const Case& c : cases) {
        GameObject& panel = *(dashboard().*c.panel);
        panel.SetActive(true);
        Frames(30);  // its button grows in
        Debug::Clear();
        const std::string path = "/DashboardCanvas/" + panel.name + "/Body/ContinueBtn";
        Tap(RectOf(path).center());
        EXPECT_TRUE(Debug::Contains(std::string(c.handler) + ": no level flow")) << panel.name;
        panel.SetActive(false);
    }
}

TEST_F(DashboardBuilder, TutorialButtonsMoveTheLevelFlowsTutorialOn) {
    engine->scenes().activeScene().CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
    D& d = dashboard();
    d.firstTimeTutorialObj->SetActive(true);  // stage 1 of the tutorial
    Time::SetTimeScale(0.0f);
    Frames(30);  // its button grows in, in real time
    Tap(RectOf("/DashboardCanvas/FirstTimeTutorial/Body/ContinueBtn").center());
    EXPECT_FALSE(d.firstTimeTutorialObj->activeSelf());
    EXPECT_TRUE(d.raceHelp->activeSelf());
    EXPECT_TRUE(d.controllerButtons->activeSelf());
    EXPECT_TRUE(d.gauges->activeSelf());

    d.edgeDriftObj->SetActive(true);  // stage 11: the edge hint stops the game
    Time::SetTimeScale(0.0f);
    Frames(30);
    Tap(RectOf("/DashboardCanvas/EdgeDriftHint/Body/ContinueBtn").center());
    EXPECT_FALSE(d.edgeDriftObj->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DashboardBuilder, TheTimeOutPopUpShrinksInFromTwiceItsSize) {
    GameObject& popup = *dashboard().timeOutPopUp;
    popup.SetActive(true);
    Frames(3);
    EXPECT_GT(popup.transform().localScale.x, 1.2f);
    Frames(60);
    EXPECT_FLOAT_EQ(popup.transform().localScale.x, 1.0f);
    EXPECT_FALSE(RectOf(popup).empty());
}

TEST_F(DashboardBuilder, TheHitAndFlagHintsStartTheGameAgainAndGoAway) {
    for (auto field : {&D::hitTargetTutorialObj, &D::collectTargetTutorialObj}) {
        GameObject& hint = *(dashboard().*field);
        hint.SetActive(true);  // as the level flow does on levels 2 and 4
        Time::SetTimeScale(0.0f);
        Frames(30);
        Tap(RectOf("/DashboardCanvas/" + hint.name + "/Body/ContinueBtn").center());
        EXPECT_EQ(Time::timeScale(), 1.0f) << hint.name;
        EXPECT_FALSE(hint.activeSelf()) << hint.name;
    }
}

}  // namespace
}  // namespace td
