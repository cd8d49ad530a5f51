#include "fuel/fuel_pages.h"

#include <string>

#include "fuel/bonus_alert_manager.h"
#include "fuel/bonus_page.h"
#include "fuel/energy_pop_up.h"
#include "fuel/sub_timer.h"
#include "fuel/total_energy.h"
#include "menu/widgets/popup_tweens.h"
#include "menu/widgets/scale_obj.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {
namespace {

const Color kShade{0.02f, 0.03f, 0.06f, 0.72f};
const Color kPanel{0.12f, 0.16f, 0.26f, 1.0f};
const Color kPanelEdge{0.98f, 0.76f, 0.22f, 1.0f};
const Color kFuel{0.95f, 0.45f, 0.12f, 1.0f};
const Color kTrack{0.05f, 0.06f, 0.1f, 1.0f};
const Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
const Color kRed{0.85f, 0.25f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

RectDef Centered(Vec2 at, Vec2 size) {
    return RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size};
}
const RectDef kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

GameObject& Element(Scene& scene, const char* name, GameObject& parent, const RectDef& rect) {
    GameObject& g = scene.CreateObject(name, &parent.transform());
    g.AddComponent<RectTransform>().Set(rect);
    return g;
}

Text& Label(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
            std::string text, int size, bool bold = false) {
    Text& t = Element(scene, name, parent, rect).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.bold = bold;
    t.color = kWhite;
    return t;
}

GameObject& ButtonElement(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                          Color color, const char* caption, Component& target, const char* method) {
    GameObject& g = Element(scene, name, parent, rect);
    g.AddComponent<Image>().color = color;
    g.AddComponent<Button>().onClick.AddBinding(target, method);
    Label(scene, "Label", g, kFill, caption, 28, true);
    return g;
}

// A timer's fields before it wakes: one count-down key shown as it is.
void SetUpTimer(SubTimer& timer, const char* key, int32_t minutes, bool restarts,
                const char* emptyText, Text& label) {
    timer.prefString = key;
    timer.dicKeyType = "countDown";
    timer.keys = {"countDown"};
    timer.text = "{0}";
    timer.emptyText = emptyText;
    timer.updateDelay = 1.0f;
    timer.hoursToGo = 0;
    timer.minuteToGo = minutes;
    timer.secondsToGo = 0;
    timer.shouldContinuToNextTime = restarts;
    timer.timeTextGui = label;
}

SubTimer& BonusRow(Scene& scene, GameObject& panel, BonusPage& page, const char* name, float y,
                   const char* title, const char* key, const char* readyKey, int32_t minutes,
                   const char* claim) {
    GameObject& row = Element(scene, name, panel, Centered({0, y}, {560, 120}));
    row.SetActive(false);  // wakes with its fields set
    row.AddComponent<Image>().color = kTrack;
    GameObject& glow = Element(scene, "Alert", row, Centered({-230, 0}, {72, 72}));
    glow.AddComponent<Image>().color = kPanelEdge;
    ScaleObj& pulse = glow.AddComponent<ScaleObj>();
    pulse._xx = 0.8f;
    pulse._yy = 0.8f;
    pulse._time = 0.6f;
    pulse.SetEnabled(false);
    Label(scene, "Title", row, Centered({-40, 26}, {300, 40}), title, 28, true);
    Text& countDown = Label(scene, "CountDown", row, Centered({-40, -24}, {300, 40}), "", 30);
    countDown.color = kPanelEdge;
    ButtonElement(scene, "ClaimBtn", row, Centered({190, 0}, {160, 72}), kGreen, "CLAIM", page,
                  claim);

    SubTimer& timer = row.AddComponent<SubTimer>();
    SetUpTimer(timer, key, minutes, false, kBonusReadyText, countDown);
    BonusAlertManager& alert = row.AddComponent<BonusAlertManager>();
    alert.anim = pulse;
    alert.prefToSave = readyKey;
    row.SetActive(true);
    return timer;
}

}  // namespace

TotalEnergy& BuildFuelDisplay(Scene& scene, GameObject& parent, const char* name, Vec2 at) {
    GameObject& root = Element(scene, name, parent, Centered(at, {260, 96}));
    root.SetActive(false);
    root.AddComponent<Image>().color = kPanel;
    Text& count = Label(scene, "TotalEnergy", root, Centered({0, 22}, {240, 40}), "", 30, true);
    GameObject& track = Element(scene, "BarTrack", root, Centered({0, -8}, {232, 14}));
    track.AddComponent<Image>().color = kTrack;
    Image& bar = Element(scene, "EnergyBar", track, kFill).AddComponent<Image>();
    bar.color = kFuel;
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    Text& next = Label(scene, "RefillTimer", root, Centered({0, -34}, {240, 28}), "", 20);
    GameObject& spent = Element(scene, "FuelUsed", root, Centered({110, 22}, {60, 40}));
    spent.SetActive(false);
    Text& minus = spent.AddComponent<Text>();
    minus.text = "-2";
    minus.color = kRed;
    minus.bold = true;

    TotalEnergy& display = root.AddComponent<TotalEnergy>();
    display.totalEnergy = count;
    display.energyBar = bar;
    display.fuelUsedAnimation = spent;
    SetUpTimer(root.AddComponent<SubTimer>(), kFuelTimerKey, kFuelTimerMinutes, true, "", next);
    root.SetActive(true);
    return display;
}

EnergyPopUp& BuildEnergyPopUp(Scene& scene, GameObject& parent) {
    GameObject& root = Element(scene, "EnergyPopUp", parent, kFill);
    root.SetActive(false);                      // opened by the menu
    root.AddComponent<Image>().color = kShade;  // keeps presses off the page below
    EnergyPopUp& popup = root.AddComponent<EnergyPopUp>();

    GameObject& edge = Element(scene, "PopUp", root, Centered({0, 0}, {548, 348}));
    edge.AddComponent<Image>().color = kPanelEdge;
    GameObject& panel = Element(scene, "Panel", edge, Centered({0, 0}, {536, 336}));
    panel.AddComponent<Image>().color = kPanel;
    popup.refillText =
        Label(scene, "RefillText", panel, Centered({0, 118}, {480, 52}), "", 40, true);
    Label(scene, "Desc", panel, Centered({0, 40}, {480, 80}), "Watch a video for +1 fuel", 28);
    GameObject& watch = ButtonElement(scene, "WatchVideoBtn", panel, Centered({0, -90}, {320, 76}),
                                      kGreen, "Watch video  +1", popup, "WatchVideoToRefil");
    GameObject& close = ButtonElement(scene, "CloseBtn", edge, Centered({262, 162}, {64, 64}), kRed,
                                      "X", popup, "Close");

    PopUpTweens& entrance = root.AddComponent<PopUpTweens>();
    entrance.buttonScaleTime = 0.35f;
    entrance.tweenButtonObjects = {Ref<GameObject>(edge), Ref<GameObject>(watch),
                                   Ref<GameObject>(close)};
    return popup;
}

BonusPage& BuildBonusPage(Scene& scene, GameObject& parent) {
    GameObject& root = Element(scene, "BonusPage", parent, kFill);
    BonusPage& page = root.AddComponent<BonusPage>();
    GameObject& panel = Element(scene, "Panel", root, Centered({0, 0}, {620, 400}));
    panel.AddComponent<Image>().color = kPanel;
    Label(scene, "Title", panel, Centered({0, 150}, {560, 52}), "FREE FUEL", 40, true);
    page.bonus5Minute =
        BonusRow(scene, panel, page, "Bonus5Minute", 40, "5-minute bonus", kBonus5MinuteKey,
                 kBonus5MinuteReadyKey, kBonus5MinuteMinutes, "Claim5MinuteBonus");
    page.bonus24Hour =
        BonusRow(scene, panel, page, "Bonus24Hour", -100, "24-hour bonus", kBonus24HourKey,
                 kBonus24HourReadyKey, kBonus24HourMinutes, "Claim24HourBonus");
    return page;
}

}  // namespace td
