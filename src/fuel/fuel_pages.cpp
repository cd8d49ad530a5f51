/*
 * Builds the object trees of the fuel display, the refill popup and the bonus page in code and
 * wires their buttons, timers and texts together. Shared helpers make a captioned button, fill in
 * a SubTimer and assemble a bonus row; the Build functions hang the results under the caller's
 * parent and return the component the caller works with. Timers are put together on an inactive
 * object that is woken last, because SubTimer::Awake reads its fields to register its producer.
 * Components that answer each other's messages sit on the same object, which is how an expired
 * refill timer reaches the display beside it.
 */
#include "fuel/fuel_pages.h"

#include <string>

#include "framework/popup_palette.h"
#include "framework/popup_style.h"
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
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;

const Color kFuel{0.95f, 0.45f, 0.12f, 1.0f};
const Color kTrack{0.05f, 0.06f, 0.1f, 1.0f};

using ui::AddElement;
using ui::AddImage;
using ui::AddText;
using ui::Centered;
using ui::Stretch;

// The press handler is bound by its name as text, so renaming a method on the target means
// changing the string at the caller too; the compiler does not catch a mismatch.
GameObject& ButtonElement(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                          Color color, const char* caption, Component& target, const char* method) {
    Button& button = ui::AddButton(scene, name, parent, rect, color);
    button.onClick.AddBinding(target, method);
    AddText(scene, "Label", button.gameObject(), Stretch(), caption, 28, kWhite, true);
    return button.gameObject();
}

// A timer's fields before it wakes: one count-down key shown as it is.
void SetUpTimer(SubTimer& timer, const char* key, int32_t minutes, bool restarts,
                const char* emptyText, Text& label) {
    // The key names the saved stamp, so two timers given the same key share one count-down.
    timer.prefString = key;
    timer.dicKeyType = "countDown";
    // This entry has to equal dicKeyType: RefreshLabel looks each key up among the producers, and
    // without a match CountDown would not run and the label would stay at emptyText.
    timer.keys = {"countDown"};
    timer.text = "{0}";
    timer.emptyText = emptyText;
    timer.updateDelay = 1.0f;
    // The whole period is given in minutes, 1440 for the 24-hour bonus; minuteToGo is also the
    // only part that RefillForElapsed receives as its period.
    timer.hoursToGo = 0;
    timer.minuteToGo = minutes;
    timer.secondsToGo = 0;
    timer.shouldContinuToNextTime = restarts;
    timer.timeTextGui = label;
}

// Both rows call back to the same page, so `claim` is what tells their buttons apart. `key` is
// where the timer keeps its stamp and `readyKey` is a separate saved entry for the alert manager.
// The timer is returned for the page to hold.
SubTimer& BonusRow(Scene& scene, GameObject& panel, BonusPage& page, const char* name, float y,
                   const char* title, const char* key, const char* readyKey, int32_t minutes,
                   const char* claim) {
    GameObject& row = AddElement(scene, name, panel, Centered({0, y}, {560, 120}));
    row.SetActive(false);  // wakes with its fields set
    Image& plate = row.AddComponent<Image>();
    plate.color = kTrack;
    plate.cornerRadius = 18.0f;
    Image& alertIcon = AddImage(scene, "Alert", row, Centered({-230, 0}, {72, 72}), kPanelEdge);
    alertIcon.icon = IconKind::Fuel;
    GameObject& glow = alertIcon.gameObject();
    ScaleObj& pulse = glow.AddComponent<ScaleObj>();
    pulse._xx = 0.8f;
    pulse._yy = 0.8f;
    pulse._time = 0.6f;
    // The pulse starts switched off, and the alert manager added below is handed it as `anim`.
    pulse.SetEnabled(false);
    AddText(scene, "Title", row, Centered({-40, 26}, {300, 40}), title, 28, kWhite, true);
    Text& countDown =
        AddText(scene, "CountDown", row, Centered({-40, -24}, {300, 40}), "", 30, kPanelEdge);
    GameObject& claimBtn = ButtonElement(scene, "ClaimBtn", row, Centered({190, 0}, {160, 72}),
                                         kGreen, "CLAIM", page, claim);
    popup_style::Face(*claimBtn.GetComponent<Button>(), kGreen);

    SubTimer& timer = row.AddComponent<SubTimer>();
    // With restarting off, an expired stamp is left as it is, so the label keeps reading READY
    // until a new stamp is written.
    SetUpTimer(timer, key, minutes, false, kBonusReadyText, countDown);
    BonusAlertManager& alert = row.AddComponent<BonusAlertManager>();
    alert.anim = pulse;
    alert.prefToSave = readyKey;
    // Waking comes last: the timer registers its producer under dicKeyType in Awake, and that
    // field would still be unset had the row been active when the component was added.
    row.SetActive(true);
    return timer;
}

}  // namespace

TotalEnergy& BuildFuelDisplay(Scene& scene, GameObject& parent, const char* name, Vec2 at) {
    GameObject& root = AddElement(scene, name, parent, Centered(at, {260, 96}));
    root.SetActive(false);
    Image& plate = root.AddComponent<Image>();
    plate.color = kPanel;
    plate.cornerRadius = 18.0f;
    plate.outlineWidth = 1.5f;
    plate.outlineColor = {1.0f, 1.0f, 1.0f, 0.14f};
    ui::AddIcon(scene, "Icon", root, Centered({-100, 22}, {34, 34}), IconKind::Fuel, kFuel);
    Text& count =
        AddText(scene, "TotalEnergy", root, Centered({0, 22}, {240, 40}), "", 30, kWhite, true);
    Image& groove = AddImage(scene, "BarTrack", root, Centered({0, -8}, {232, 14}), kTrack);
    // Half of the 14-unit height, which makes both ends of the track fully round; the bar
    // stretched over it uses the same radius.
    groove.cornerRadius = 7.0f;
    GameObject& track = groove.gameObject();
    Image& bar = AddImage(scene, "EnergyBar", track, Stretch(), kFuel);
    bar.cornerRadius = 7.0f;
    // A filled, horizontal image is drawn only as far as its fillAmount, which TotalEnergy::Show
    // sets: 7 fuel of 10 draws 0.7 of the width.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    Text& next = AddText(scene, "RefillTimer", root, Centered({0, -34}, {240, 28}), "", 20, kWhite);
    GameObject& spent = AddElement(scene, "FuelUsed", root, Centered({110, 22}, {60, 40}));
    spent.SetActive(false);
    Text& minus = spent.AddComponent<Text>();
    // Fixed text that agrees with kPlayCost; a change of the cost needs a change here as well.
    minus.text = "-2";
    minus.color = kRed;
    minus.bold = true;

    TotalEnergy& display = root.AddComponent<TotalEnergy>();
    display.totalEnergy = count;
    display.energyBar = bar;
    display.fuelUsedAnimation = spent;
    // The timer shares the root with TotalEnergy so that its GainSomethingByTime message refreshes
    // the count as soon as a refill is stored.
    SetUpTimer(root.AddComponent<SubTimer>(), kFuelTimerKey, kFuelTimerMinutes, true, "", next);
    root.SetActive(true);
    return display;
}

EnergyPopUp& BuildEnergyPopUp(Scene& scene, GameObject& parent) {
    GameObject& root = AddElement(scene, "EnergyPopUp", parent, Stretch());
    // Hiding comes before the components are added, so by the time the popup is enabled its
    // refillText is already set.
    root.SetActive(false);                      // opened by the menu
    root.AddComponent<Image>().color = kShade;  // keeps presses off the page below
    EnergyPopUp& popup = root.AddComponent<EnergyPopUp>();

    const popup_style::RimmedCard card = popup_style::AddRimmedCard(scene, root, {548, 348});
    GameObject& edge = *card.edge;
    GameObject& panel = *card.panel;
    popup.refillText =
        AddText(scene, "RefillText", panel, Centered({0, 118}, {480, 52}), "", 40, kWhite, true);
    AddText(scene, "Desc", panel, Centered({0, 40}, {480, 80}), "Watch a video for +1 fuel", 28,
            kWhite);
    GameObject& watch = ButtonElement(scene, "WatchVideoBtn", panel, Centered({0, -90}, {320, 76}),
                                      kGreen, "Watch video  +1", popup, "WatchVideoToRefil");
    popup_style::Face(*watch.GetComponent<Button>(), kGreen, IconKind::Video);
    GameObject& close = ButtonElement(scene, "CloseBtn", edge, Centered({262, 162}, {64, 64}), kRed,
                                      "X", popup, "Close");
    popup_style::CloseFace(*close.GetComponent<Button>());
    popup_style::AddKeys(root, *watch.GetComponent<Button>(), *close.GetComponent<Button>());

    PopUpTweens& entrance = root.AddComponent<PopUpTweens>();
    entrance.buttonScaleTime = 0.35f;
    entrance.tweenButtonObjects = {Ref<GameObject>(edge), Ref<GameObject>(watch),
                                   Ref<GameObject>(close)};
    return popup;
}

// The page component has to exist before the rows, because each claim button binds to it; its
// timer references are then filled as the rows are returned.
BonusPage& BuildBonusPage(Scene& scene, GameObject& parent) {
    GameObject& root = AddElement(scene, "BonusPage", parent, Stretch());
    BonusPage& page = root.AddComponent<BonusPage>();
    Image& card = AddImage(scene, "Panel", root, Centered({0, 0}, {620, 400}), kPanel);
    popup_style::Card(card);
    GameObject& panel = card.gameObject();
    AddText(scene, "Title", panel, Centered({0, 150}, {560, 52}), "FREE FUEL", 40, kWhite, true);
    // Rows are 120 high, so centres at 40 and -100 leave a gap of 20 between them and keep the
    // lower one, ending at -160, inside the panel's edge at -200.
    page.bonus5Minute =
        BonusRow(scene, panel, page, "Bonus5Minute", 40, "5-minute bonus", kBonus5MinuteKey,
                 kBonus5MinuteReadyKey, kBonus5MinuteMinutes, "Claim5MinuteBonus");
    page.bonus24Hour =
        BonusRow(scene, panel, page, "Bonus24Hour", -100, "24-hour bonus", kBonus24HourKey,
                 kBonus24HourReadyKey, kBonus24HourMinutes, "Claim24HourBonus");
    return page;
}

}  // namespace td
