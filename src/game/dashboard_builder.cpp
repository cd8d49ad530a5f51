/*
 * Builds the in-level interface in code, one Add function per area. Each makes its objects under
 * the canvas and stores those needed later in the fields of a single KVD_UIDashboardDisplay.
 * Things shown or hidden together share a parent, so one SetActive switches them. Order matters:
 * the display and the FocusNavigator have to exist before the pages, and the key and pad set-up
 * comes after the top buttons, which it looks up by name. The caller gets back the display and the
 * time text, both still living on their objects in the scene.
 */
#include "game/dashboard_builder.h"

#include "game/dashboard_layout.h"
#include "game/dashboard_pages.h"
#include "game/kvd_ui_dashboard_display.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/vehicle/car_reset_fade.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

using namespace dashboard_layout;

constexpr Color kLampCaption{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kWarningCaption{0.86f, 0.78f, 0.76f, 1.0f};
constexpr Color kStarRim{1.0f, 1.0f, 1.0f, 0.38f};
constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.55f};

// Top left: the three targets with their stars, and the hit counter below.
void AddTargets(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    GameObject& panel =
        Panel(scene, "Targets", canvas, At({0, 1}, {172, -96}, {312, 160}), kHudPlate);
    // The row order is fixed by the code below: index 0 is drift, 1 edge and 2 hits, both for the
    // text fields and for d.stars. Reordering the table alone would put captions beside the wrong
    // targets.
    struct Row {
        const char* name;
        const char* caption;
        Color color;
    } rows[] = {{"Drift", "DRIFT", kDrift}, {"Edge", "EDGE", kEdge}, {"Hit", "MAX HIT", kMuted}};
    for (int i = 0; i < 3; ++i) {
        const float y = 48.0f - 48.0f * static_cast<float>(i);
        GameObject& row = Element(scene, rows[i].name, panel, Centered({0, y}, {288, 44}));
        // The empty star stays visible as the slot; the filled one is its child, stretched over
        // it, so switching that child on covers the outline.
        Image& slot = Icon(scene, "StarSlot", row, At({0, 0.5f}, {22, 0}, {38, 38}),
                           IconKind::StarEmpty, kStarRim);
        GameObject& star =
            Icon(scene, "Star", slot.gameObject(), Stretch(), IconKind::Star, kStar).gameObject();
        star.SetActive(false);  // lit by the objectives
        d.stars[static_cast<size_t>(i)] = star;
        // The last row counts hits, or flags on a flag level: its icon says which.
        const float captionX = i == 2 ? 140.0f : 112.0f;
        // Only this row has an icon beside the star, so its caption is placed 28 further right
        // (140 instead of 112) to clear it.
        if (i == 2)
            d.hitIcon =
                Icon(scene, "Icon", row, At({0, 0.5f}, {54, 0}, {24, 24}), IconKind::Hits, kMuted);
        Text& caption =
            Label(scene, "Caption", row, At({0, 0.5f}, {captionX, 0}, {132, 40}), rows[i].caption,
                  ui::TypeScale::kCaption + 2, rows[i].color, true, TextAnchor::MiddleLeft);
        Text& target = Label(scene, "Target", row, At({1, 0.5f}, {-50, 0}, {100, 40}), "", 26,
                             kWhite, true, TextAnchor::MiddleRight);
        if (i == 0) d.driftTargetTxt = target;
        if (i == 1) d.edgeTargetTxt = target;
        if (i == 2) {
            d.hitText = caption;
            d.hitTargetTxt = target;
        }
    }

    // On the canvas, not inside the targets panel, so it can be shown or hidden by itself through
    // hitObj.
    GameObject& hits =
        Panel(scene, "HitCounter", canvas, At({0, 1}, {112, -212}, {192, 56}), kHudPlate);
    Icon(scene, "Icon", hits, At({0, 0.5f}, {28, 0}, {32, 32}), IconKind::Hits, kDrift);
    Label(scene, "Caption", hits, At({0, 0.5f}, {84, 0}, {70, 40}), "HITS", 20, kMuted, true);
    d.hitTxt = Label(scene, "HitTxt", hits, At({1, 0.5f}, {-46, 0}, {80, 44}), "0", 32, kWhite,
                     true, TextAnchor::MiddleRight);
    d.hitObj = hits;
}

// Top centre: the banked score, and the drift in progress below it.
void AddScore(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    GameObject& plate =
        Panel(scene, "Score", canvas, At({0.5f, 1}, {0, -52}, {380, 84}), kHudPlate);
    // Only the score starts with text. The edge total and the drift texts below start empty, so
    // nothing is seen until a value is written to them.
    d.totalDriftTxt = Label(scene, "TotalDriftTxt", plate, Centered({0, 14}, {360, 44}), "Score: 0",
                            ui::TypeScale::kHeading, kWhite, true);
    d.totalEdgeDriftCountTxt =
        Label(scene, "TotalEdgeDriftTxt", plate, Centered({0, -22}, {360, 28}), "", 22, kEdge);

    GameObject& drift =
        Element(scene, "DriftInProgress", canvas, At({0.5f, 1}, {0, -150}, {520, 96}));
    // Over the course with no plate: a shadow keeps them readable on sky and tarmac.
    d.driftCountTxt =
        Label(scene, "DriftCountTxt", drift, Centered({0, 18}, {380, 56}), "", 48, kDrift, true);
    d.driftMultiplyTxt = Label(scene, "DriftMultiplyTxt", drift, Centered({220, 18}, {90, 44}), "",
                               34, kStar, true, TextAnchor::MiddleLeft);
    d.edgeDriftCountTxt = Label(scene, "EdgeDriftCountTxt", drift, Centered({0, -28}, {380, 36}),
                                "", 30, kEdge, true);
    for (Text* t : {d.driftCountTxt.get(), d.driftMultiplyTxt.get(), d.edgeDriftCountTxt.get()})
        t->shadowColor = kTextShadow;
}

// Top right: the pause button, and the reset button below it.
void AddTopButtons(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    GameObject& top = Element(scene, "TopButtons", canvas, Stretch());
    // AddKeyboardAndPad finds this button and ResetBtn by these names under this parent. Renaming
    // or moving them still compiles, but Escape would stop pausing and the focus could land on
    // them.
    Button& pause =
        MakeButton(scene, "PauseBtn", top, At({1, 1}, {-58, -58}, {80, 80}), kPanel, "", 0);
    Icon(scene, "Icon", pause.gameObject(), Centered({0, 2}, {48, 48}), IconKind::Pause, kWhite);
    pause.onClick.AddBinding(d, "PauseGame");
    Button& reset =
        MakeButton(scene, "ResetBtn", top, At({1, 1}, {-58, -150}, {80, 80}), kPanel, "RESET", 14);
    // The caption is moved to the bottom edge to leave room for the icon above it. This relies on
    // MakeButton having already made the Text child.
    reset.gameObject().GetComponentInChildren<Text>()->rectTransform()->Set(
        At({0.5f, 0}, {0, 17}, {76, 20}));
    Icon(scene, "Icon", reset.gameObject(), Centered({0, 9}, {40, 40}), IconKind::Restart, kWhite);
    reset.onClick.AddBinding(d, "ResetCar");
    d.topButtons = top;

    // A child of the canvas and not of the top buttons, so hiding those leaves it alone.
    Text& recording = Label(scene, "RecordingLabel", canvas, At({1, 1}, {-190, -28}, {150, 28}), "",
                            20, kWhite, true, TextAnchor::MiddleRight);
    recording.gameObject().SetActive(false);
    d.recordingLabel = recording;
}

Image& Lamp(Scene& scene, GameObject& parent, const char* name, const char* caption, float x,
            Color captionColor) {
    // Hung from the parent's top centre with a positive y, so it stands above the upper edge; x
    // counts from the middle. The pill's Image is returned, not the caption, for the caller to
    // store.
    Image& lamp =
        Fill(scene, name, parent, At({0.5f, 1}, {x, 18}, {62, 26}), KVD_UIDashboardDisplay::kWhite);
    lamp.cornerRadius = 13.0f;  // a pill
    Label(scene, "Caption", lamp.gameObject(), Stretch(), caption, 15, captionColor, true);
    return lamp;
}

// Bottom centre: speed, gear and engine speed, the lamps above them, and at
// the top right the time display, which the level timer counts down while
// this cluster is shown.
Text& AddGauges(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    // The cluster, its lamps and the time display all hang below this one object, so hiding it at
    // the end of this function hides them together.
    GameObject& gauges = Element(scene, "Gauges", canvas, Stretch());
    d.gauges = gauges;

    GameObject& cluster =
        Panel(scene, "Cluster", gauges, At({0.5f, 0}, {0, 84}, {340, 128}), kHudPlate);
    d.KMHLabel = Label(scene, "KMHLabel", cluster, At({0, 0.5f}, {64, 0}, {120, 104}), "0\nKMH", 34,
                       kWhite, true);
    Plate gear = EdgedPanel(scene, "Gear", cluster, Centered({0, 0}, {84, 96}), kPanel, kDrift, 3);
    d.GearLabel = Label(scene, "GearLabel", gear.body, Stretch(), "N", 60, kWhite, true);
    d.RPMLabel = Label(scene, "RPMLabel", cluster, At({1, 0.5f}, {-64, 12}, {120, 44}), "0", 30,
                       kWhite, true);
    Label(scene, "RPMCaption", cluster, At({1, 0.5f}, {-64, -26}, {120, 28}), "RPM", 18, kMuted);

    const float step = 68.0f;
    // Seven lamps centred on the cluster: x runs -204, -136, -68, 0, 68, 136, 204, each later call
    // moving it on by one step. An eighth would need a start of -3.5 steps to stay centred.
    float x = -3.0f * step;
    d.ABS = Lamp(scene, cluster, "ABS", "ABS", x, kLampCaption);
    d.ESP = Lamp(scene, cluster, "ESP", "ESP", x += step, kLampCaption);
    d.Park = Lamp(scene, cluster, "Park", "PARK", x += step, kLampCaption);
    d.Headlights = Lamp(scene, cluster, "Headlights", "LIGHT", x += step, kLampCaption);
    d.heatIndicator = Lamp(scene, cluster, "HeatIndicator", "TEMP", x += step, kWarningCaption);
    d.fuelIndicator = Lamp(scene, cluster, "FuelIndicator", "FUEL", x += step, kWarningCaption);
    d.rpmIndicator = Lamp(scene, cluster, "RpmIndicator", "REV", x += step, kWarningCaption);

    for (int side = -1; side <= 1; side += 2) {
        // One pass per side: -1 hangs the left arrow from the left edge, 30 outwards, and 1
        // mirrors that on the right. The name, icon and field follow the same sign.
        Image& arrow = Icon(scene, side < 0 ? "LeftIndicator" : "RightIndicator", cluster,
                            At({side < 0 ? 0.0f : 1.0f, 0.5f}, {side * 30.0f, 0}, {36, 36}),
                            side < 0 ? IconKind::ArrowLeft : IconKind::ArrowRight,
                            KVD_UIDashboardDisplay::kIndicatorDim);
        (side < 0 ? d.leftIndicator : d.rightIndicator) = arrow;
    }

    GameObject& timePlate =
        Panel(scene, "TimePanel", gauges, At({1, 1}, {-196, -58}, {150, 64}), kHudPlate);
    Icon(scene, "Icon", timePlate, At({0, 1}, {17, -14}, {18, 18}), IconKind::Clock, kMuted);
    Label(scene, "Caption", timePlate, At({0, 1}, {52, -14}, {60, 20}), "TIME", 14, kMuted, true);
    // Placed beside the plate and not in it, so its offset counts from the top right corner like
    // the plate's own.
    Text& time = Label(scene, "TimeTxt", gauges, At({1, 1}, {-190, -62}, {130, 48}), "0:00", 36,
                       kWhite, true);
    gauges.SetActive(false);
    return time;
}

// A round control: a light disc with a rim, its icon, and for the pedals a
// caption under the icon.
void Control(Scene& scene, GameObject& parent, const char* name, IconKind icon, const char* caption,
             ButtonType type, Vec2 anchor, Vec2 at) {
    GameObject& g = Element(scene, name, parent, At(anchor, at, {132, 132}));
    Image& disc = g.AddComponent<Image>();
    disc.color = kControl;
    // The radii of 66 here and 56 for the ring are half of the 132 and 112 sizes, which turns the
    // squares into circles.
    disc.cornerRadius = 66.0f;
    disc.outlineWidth = 3.0f;
    disc.outlineColor = {1.0f, 1.0f, 1.0f, 0.55f};
    Image& ring = Fill(scene, "Ring", g, Centered({0, 0}, {112, 112}), {0.0f, 0.0f, 0.0f, 0.22f});
    ring.cornerRadius = 56.0f;
    // With a caption the icon moves up by 10 to make room; without one it is centred, and the
    // label is still made but empty.
    const bool captioned = caption[0] != '\0';
    Icon(scene, "Icon", g, Centered({0, captioned ? 10.0f : 0.0f}, {64, 64}), icon, kWhite);
    Label(scene, "Caption", g, Centered({0, -36}, {110, 22}), caption, 16, kWhite, true);
    g.AddComponent<KVD_UIController>()._buttonType = type;
}

// The driving controls: steering bottom left, pedals and handbrake bottom
// right, and a help strip that explains them.
void AddControls(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    GameObject& controls = Element(scene, "ControllerButtons", canvas, Stretch());
    // The steering buttons are 152 apart and 132 wide, leaving a gap of 20. The pedals mirror
    // those offsets from the right corner, and the handbrake sits 152 above them, midway at (-112
    // - 264) / 2 = -188.
    Control(scene, controls, "LeftBtn", IconKind::ArrowLeft, "", ButtonType::leftBtn, {0, 0},
            {112, 112});
    Control(scene, controls, "RightBtn", IconKind::ArrowRight, "", ButtonType::rightBtn, {0, 0},
            {264, 112});
    Control(scene, controls, "GasBtn", IconKind::GasPedal, "GAS", ButtonType::gas, {1, 0},
            {-112, 112});
    Control(scene, controls, "BrakeBtn", IconKind::BrakePedal, "BRAKE", ButtonType::brake, {1, 0},
            {-264, 112});
    Control(scene, controls, "HandBrakeBtn", IconKind::Handbrake, "HAND", ButtonType::handBrake,
            {1, 0}, {-188, 264});
    controls.SetActive(false);
    d.controllerButtons = controls;

    GameObject& help =
        Panel(scene, "ControlButtonHelp", canvas, At({0.5f, 0}, {0, 236}, {640, 64}), kHudPlate);
    Label(scene, "Text", help, Stretch(),
          "Steer with the arrows, GAS and BRAKE on the right, HAND to drift", 20, kWhite);
    help.SetActive(false);
    d.controlButtonhelp = help;
}

// Keys and pad on the dashboard's pages: arrows / D-pad and Enter / A on the
// buttons of the page showing (pause, hints, result), Escape / B as the
// pause button while driving and as resume on the pause page. The pause and
// reset buttons never take the focus: while driving the arrows steer, and
// Escape and R are their keys.
void AddKeyboardAndPad(GameObject& canvas, KVD_UIDashboardDisplay& d) {
    // Needs the navigator already on the canvas and d.topButtons already set, so this runs after
    // both exist.
    auto& navigator = *canvas.GetComponent<FocusNavigator>();
    Transform* top =
        d.topButtons->transform().Find("PauseBtn") ? &d.topButtons->transform() : nullptr;
    Button* pause = top ? top->Find("PauseBtn")->gameObject().GetComponent<Button>() : nullptr;
    Button* reset = top && top->Find("ResetBtn")
                        ? top->Find("ResetBtn")->gameObject().GetComponent<Button>()
                        : nullptr;
    for (Button* b : {pause, reset})
        if (b) navigator.Exclude(*b);
    // Holds Refs instead of plain references because the action runs on a later key press, when an
    // object may be gone; each is checked before use.
    navigator.SetBackAction([nav = Ref<FocusNavigator>(navigator),
                             display = Ref<KVD_UIDashboardDisplay>(d),
                             pauseBtn = Ref<Button>(pause)] {
        FocusNavigator* n = nav.get();
        EventSystem* events = Engine::Current().GetSystem<EventSystem>();
        if (!n || !events || !display) return;
        if (GameObject* p = display->pausePage.get(); p && p->activeInHierarchy()) {
            // Walks Panel, Body, ResumeBtn, a path the pause page has to keep; a missing step
            // leaves null, and then nothing is clicked.
            Transform* resume = p->transform().Find("Panel");
            resume = resume ? resume->Find("Body") : nullptr;
            resume = resume ? resume->Find("ResumeBtn") : nullptr;
            if (Button* b = resume ? resume->gameObject().GetComponent<Button>() : nullptr;
                b && n->IsPressable(*b))
                events->Click(*b);
            // Returns even when nothing was clicked, so a back press on the open pause page never
            // goes on to the pause button.
            return;
        }
        // Only where a player could press it: not under the result page or a hint.
        if (Button* b = pauseBtn.get(); b && n->IsPressable(*b)) events->Click(*b);
    });
}

}  // namespace

DashboardParts BuildDashboard(Scene& scene) {
    GameObject& canvas = scene.CreateObject("DashboardCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = kDashboardCanvasOrder;
    canvas.AddComponent<KVD_DashboardInputs>();
    KVD_UIDashboardDisplay& d = canvas.AddComponent<KVD_UIDashboardDisplay>();
    canvas.AddComponent<FocusNavigator>();  // the pages name their defaults as they are built

    GameObject& cutScene = Element(scene, "CutSceneObjects", canvas, Stretch());
    cutScene.SetActive(false);
    d.cutSceneObjects = cutScene;

    AddTargets(scene, canvas, d);
    AddScore(scene, canvas, d);
    AddTopButtons(scene, canvas, d);
    Text& time = AddGauges(scene, canvas, d);
    AddControls(scene, canvas, d);
    AddTutorialPanels(scene, canvas, d);
    AddPausePage(scene, canvas, d);
    AddTimeOutPopUp(scene, canvas, d);
    AddKeyboardAndPad(canvas, d);
    // Over everything: the black of the player car's reset.
    GameObject& fade = Element(scene, "ResetFade", canvas, Stretch());
    // Has to stay the last element made here to cover the ones before it; a new panel belongs
    // ahead of it.
    fade.AddComponent<Image>();
    fade.AddComponent<CarResetFade>();
    // Both members are references, so they hold only while the dashboard's objects live.
    return DashboardParts{d, time};
}

}  // namespace td
