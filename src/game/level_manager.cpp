/*
 * Runs one level's objectives around the shared `_instance`, which Awake sets and other components
 * call through. Start hides the finish and queues the dashboard texts and the sky, which need the
 * dashboard and GameManager to exist. During the play, PlayerController reports checkpoints here,
 * and the drift and hit checks compare the car's and the flow's totals with the targets, then pass
 * through StarShown to AwardStar. ResetPose reads progress from the checkpoint objects themselves:
 * an inactive one counts as passed.
 */
#include "game/level_manager.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/score_format.h"
#include "menu/settings/audio_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// Null covers a missing dashboard, a slot outside the list and an empty slot alike, so callers
// need a single test. The range test has to come before the indexing, which does no checking of
// its own.
GameObject* StarSlot(int slot) {
    KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    if (!dashboard || slot < 0 || slot >= static_cast<int>(dashboard->stars.size())) return nullptr;
    return dashboard->stars[slot].get();
}

// The characters are copied into the label, so the caller may reuse its buffer straight
// afterwards, as SetTarget does with `number`.
void SetText(const Ref<Text>& text, std::string_view content) {
    if (Text* t = text.get()) t->text.assign(content);
}

}  // namespace

void LevelManager::Awake() {
    _instance = this;
}

void LevelManager::Start() {
    if (GameObject* finish = finishPoint.get()) finish->SetActive(false);
    // Both calls go by method name, so these strings must stay in step with the names registered
    // at the end of the file.
    Invoke("SetTarget", kSetUpDelay);
    Invoke("SetSkyBox", kSetUpDelay);
}

void LevelManager::OnDestroy() {
    // This one reads as destroyed by now: forget it quietly, unless a newer
    // one has taken over.
    if (!_instance.Peek()) _instance.Reset();
}

void LevelManager::SetTarget() {
    KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    if (!dashboard) {
        Debug::LogWarning("LevelManager: no dashboard to show the level's targets on");
        return;
    }
    std::string number;
    WriteScore(number, "", driftTarget);
    SetText(dashboard->driftTargetTxt, number);
    WriteScore(number, "", edgeDriftTarget);
    SetText(dashboard->edgeTargetTxt, number);
    // A hit limit takes precedence: with both targets set, the flag branch is not reached. With
    // neither set, the third target's text and icon stay as the dashboard has them.
    if (hitTarget >= 1) {
        SetText(dashboard->hitText, "MAX HIT");
        if (Image* icon = dashboard->hitIcon.get()) icon->icon = IconKind::Hits;
        WriteScore(number, "", hitTarget);
        SetText(dashboard->hitTargetTxt, number);
    } else if (collectTarget >= 1) {
        if (GameObject* panel = dashboard->hitObj.get()) panel->SetActive(false);
        SetText(dashboard->hitText, "FLAG");
        if (Image* icon = dashboard->hitIcon.get()) icon->icon = IconKind::Flag;
        const GameManager* flow = GameManager::_instance.get();
        // The total is written first, with its slash, and then serves as the suffix of the count:
        // 0 flags of 5 gives "/5" and then "0/5".
        std::string target;
        WriteScore(target, "/", collectTarget);
        WriteScore(number, "", flow ? flow->flagCollectedCount : 0, target);
        SetText(dashboard->hitTargetTxt, number);
    }
}

void LevelManager::SetSkyBox() {
    // The level flow's materials are ordered airport, desert, city.
    int entry = 0;
    // The enum's values can't index the materials directly: city is 1 and desert is 2, while the
    // list holds desert at 1 and city at 2. A new sky needs a case here as well as a material.
    switch (currentSkyBox) {
        case skyboxes::airport:
            entry = 0;
            break;
        case skyboxes::desert:
            entry = 1;
            break;
        case skyboxes::city:
            entry = 2;
            break;
    }
    const GameManager* flow = GameManager::_instance.get();
    if (!flow || entry >= static_cast<int>(flow->skyBoxes.size())) {
        Debug::LogWarning("LevelManager: no sky material for the level's sky");
        return;
    }
    RenderSettings* settings = RenderSettings::current();
    if (!settings) {
        Debug::LogWarning("LevelManager: the scene has no render settings to take the sky");
        return;
    }
    settings->skyMaterial = flow->skyBoxes[entry];
}

// Totals equal to the target are enough: with a drift target of 500, 499.5 earns nothing and 500
// earns star 1. Since this can run after every drift, the StarShown test is what keeps a star from
// being counted again.
void LevelManager::CheckTarget() {
    const GameManager* flow = GameManager::_instance.get();
    const GameObject* player = flow ? flow->currentPlayer.get() : nullptr;
    const KVD_CarControllerV3* car = player ? player->GetComponent<KVD_CarControllerV3>() : nullptr;
    if (!car) {
        Debug::LogWarning("LevelManager: no player car to check the targets against");
        return;
    }
    if (car->totalDrift >= static_cast<float>(driftTarget) && !StarShown(0)) AwardStar(0);
    if (car->totalEdgeDrift >= static_cast<float>(edgeDriftTarget) && !StarShown(1)) AwardStar(1);
}

void LevelManager::CheckHitTarget() {
    const GameManager* flow = GameManager::_instance.get();
    if (!flow) return;
    // The limit itself still earns the star: with hitTarget 3, three hits pass and four do not.
    // The first test keeps levels without a hit limit out, where a hitCount of 0 would otherwise
    // satisfy 0 <= 0.
    if (hitTarget >= 1 && flow->hitCount <= hitTarget && !StarShown(2)) AwardStar(2);
}

// Counts calls, not checkpoints, so the caller must report each one once; PlayerController hides a
// checkpoint before calling. With three in the list, the third call shows the finish.
void LevelManager::CheckPointTargets() {
    checkPointCount += 1;
    if (checkPointCount >= static_cast<int>(checkPoints.size()))
        if (GameObject* finish = finishPoint.get()) finish->SetActive(true);
}

// Works in distances along the course line: `from` is the furthest point already earned, `to` is
// the limit ahead, and the car goes to the nearest point between them. With the last passed
// checkpoint at 120, the next at 200 and a reach of 10, the range is 120 to 190, so a car beside
// 150 returns at 150 and one beside 197 at 190.
void LevelManager::ResetPose(Vec3 carPosition, Vec3& position, Vec3& forward) const {
    const Transform* start = vehiclePos.get();
    const WaypointPath* line = courseLine.get();
    if (!line || line->SegmentCount() == 0) {
        position = start ? start->position() : carPosition;
        forward = start ? start->forward() : Vec3(0.0f, 0.0f, 1.0f);
        // Without a line there is no distance to compare, so the last inactive checkpoint in list
        // order wins. The list must therefore follow the course. The facing stays that of the
        // start.
        for (const Ref<GameObject>& checkPoint : checkPoints)
            if (checkPoint && !checkPoint->activeSelf())
                position = checkPoint->transform().position();
        return;
    }
    float from = start ? line->NearestDistance(start->position()) : 0.0f;
    // Taking the maximum makes the result independent of the list's order.
    for (const Ref<GameObject>& checkPoint : checkPoints)
        if (checkPoint && !checkPoint->activeSelf())
            from = std::max(from, line->NearestDistance(checkPoint->transform().position()));
    float to = line->Length();
    for (const Ref<GameObject>& checkPoint : checkPoints) {
        if (!checkPoint || !checkPoint->activeSelf()) continue;
        const float at = line->NearestDistance(checkPoint->transform().position());
        // Active checkpoints at or behind `from` are ignored, since they would pull the limit back
        // behind the progress already made.
        if (at > from) to = std::min(to, at - checkPointReach);
    }
    // Nor into the finish: the level ends by driving through it.
    if (const GameObject* finish = finishPoint.get())
        if (const Transform* trigger = finish->transform().Find("FinishTrigger"))
            to = std::min(to, line->NearestDistance(trigger->position()) - checkPointReach);
    // When the next checkpoint is closer than the reach, `to` falls behind `from`: passed at 120,
    // next at 125 and a reach of 10 give 115. Raising it to 120 keeps the range valid and the
    // earned progress intact.
    to = std::max(to, from);
    position = line->PointAt(line->NearestDistance(carPosition, from, to), &forward);
}

bool LevelManager::StarShown(int slot) {
    const GameObject* star = StarSlot(slot);
    return star && star->activeInHierarchy();
}

void LevelManager::AwardStar(int slot) {
    GameManager* flow = GameManager::_instance.get();
    GameObject* star = StarSlot(slot);
    // Both are checked before anything changes, so the count is not raised without a star being
    // shown, nor a star shown without being counted.
    if (!flow || !star) {
        Debug::LogWarning("LevelManager: a star was earned with no level flow or star slot " +
                          std::to_string(slot) + " to show it");
        return;
    }
    flow->starsCollected += 1;
    star->SetActive(true);
    if (AudioManager* audio = AudioManager::_instance.get()) audio->PlaySound(kStarSound);
}

TD_REGISTER_COMPONENT(LevelManager) {
    type.StaticField("_instance", &LevelManager::_instance);
    type.Field("totalMinutes", &LevelManager::totalMinutes);
    type.Field("totalSeconds", &LevelManager::totalSeconds);
    type.Field("currentLevel", &LevelManager::currentLevel);
    type.Field("vehiclePos", &LevelManager::vehiclePos);
    type.Field("checkPoints", &LevelManager::checkPoints);
    type.Field("checkPointCount", &LevelManager::checkPointCount);
    type.Field("finishPoint", &LevelManager::finishPoint);
    type.Field("finishParticles", &LevelManager::finishParticles);
    type.Field("edgeTutorialArrow", &LevelManager::edgeTutorialArrow);
    type.Field("driftTarget", &LevelManager::driftTarget);
    type.Field("edgeDriftTarget", &LevelManager::edgeDriftTarget);
    type.Field("hitTarget", &LevelManager::hitTarget);
    type.Field("collectTarget", &LevelManager::collectTarget);
    type.Field("currentSkyBox", &LevelManager::currentSkyBox);
    type.Field("courseLine", &LevelManager::courseLine);
    type.Field("checkPointReach", &LevelManager::checkPointReach);
    type.Method("SetTarget", &LevelManager::SetTarget);
    type.Method("SetSkyBox", &LevelManager::SetSkyBox);
    type.Method("CheckTarget", &LevelManager::CheckTarget);
    type.Method("CheckHitTarget", &LevelManager::CheckHitTarget);
    type.Method("CheckPointTargets", &LevelManager::CheckPointTargets);
}

}  // namespace td
