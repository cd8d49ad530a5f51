/*
 * Turns what the player car meets into game events. Each frame two rays mark edge drifts on the
 * car controller and aim the arrows, while trigger and collision callbacks handle flags,
 * checkpoints, the finish and traffic. The results go to LevelManager and GameManager through
 * their shared instances, each tested first, so the car also works in a scene without them. Time
 * scale is shared with the whole game: ReachFinish slows it and a delayed NormalMode restores it.
 */
#include "game/player_controller.h"

#include "game/flag_collectable.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/level_manager.h"
#include "game/look_at_obj.h"
#include "menu/settings/audio_manager.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td {

namespace {

// A null target hides the arrow. The target is set before the arrow is shown, so it does not
// appear still aimed at an earlier edge, and SetActive is called only on a change, since this runs
// every frame for both sides.
void ShowArrow(const Ref<GameObject>& arrow, Transform* target) {
    GameObject* go = arrow.get();
    if (!go) return;
    if (auto* look = go->GetComponent<LookAtObj>()) look->target = target;
    if (go->activeSelf() != (target != nullptr)) go->SetActive(target != nullptr);
}

}  // namespace

void PlayerController::Start() {
    playerHealth = maximumHelath;
}

void PlayerController::Update() {
    FixedRaycasts();
    // Refreshed after the rays, so on the first frame the reference may still be empty; SenseEdge
    // then looks the controller up itself.
    carController = GetComponent<KVD_CarControllerV3>();
}

void PlayerController::FixedRaycasts() {
    SenseEdge(kEdgeRayDegrees, frontRightArrow);
    SenseEdge(-kEdgeRayDegrees, frontLeftArrow);
}

// Tilting the ray about the car's own up axis keeps it level with the car on slopes and banked
// track.
void PlayerController::SenseEdge(float degrees, const Ref<GameObject>& arrow) {
    const Transform& t = transform();
    const Vec3 up = t.up();
    const Vec3 direction = glm::angleAxis(glm::radians(degrees), up) * t.forward();
    const auto hit = Physics::Raycast(t.position(), direction, static_cast<float>(wideRayLength),
                                      static_cast<LayerMask>(obstacleLayers));
    // The car's own colliders and triggers (flags, checkpoints) are no edge.
    const bool counted = hit && !hit->collider->isTrigger && hit->root != &gameObject();
    // A ray that meets nothing hides its arrow but leaves isEdgeDrift alone, so a drift already
    // marked stays marked when the edge slips out of reach. The mark is cleared below, when a ray
    // meets something while the car is not drifting.
    if (!counted) {
        ShowArrow(arrow, nullptr);
        return;
    }
    KVD_CarControllerV3* car = carController.get();
    if (!car) car = GetComponent<KVD_CarControllerV3>();
    if (!car || !car->driftingNow) {
        if (car) car->isEdgeDrift = false;
        ShowArrow(arrow, nullptr);
        return;
    }
    if (hit->tag == "Edge") {
        ShowArrow(arrow, &hit->gameObject->transform());
        car->isEdgeDrift = true;
    }
    // Anything else hit while drifting leaves the arrow and the edge drift as they are.
}

void PlayerController::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.CompareTag("Flag")) {
        if (auto* flag = go.GetComponent<FlagCollectable>()) flag->EnalbeNext();
        if (AudioManager* audio = AudioManager::_instance.get()) audio->PlaySound(kFlagSound);
    }
    if (go.CompareTag("FinishTrigger")) ReachFinish();
    if (go.CompareTag("CheckPoint")) PassCheckPoint(go);
}

void PlayerController::ReachFinish() {
    // SlowMo is a toggle, so this slows the game only if it is not already at the slow scale.
    SlowMo();
    if (KVD_Camera* camera = FollowCamera()) {
        camera->ChangeCamera();
        camera->SetCinematic();
    }
    Invoke("NormalMode", kFinishSlowMoSeconds);
    LevelManager* level = LevelManager::_instance.get();
    if (level) {
        if (GameObject* particles = level->finishParticles.get()) particles->SetActive(true);
    }
    if (GameManager* flow = GameManager::_instance.get()) flow->LevelComplete();
}

void PlayerController::PassCheckPoint(GameObject& checkPoint) {
    // Hidden, so the same checkpoint never counts twice.
    checkPoint.SetActive(false);
    if (LevelManager* level = LevelManager::_instance.get()) level->CheckPointTargets();
}

void PlayerController::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("AiCar")) return;
    // Health is tested before the cost is taken, so the contact that empties it does not freeze
    // the car. With a maximum of 3, three contacts lead to 0 and the fourth calls BlastCar.
    if (playerHealth <= 0.0f)
        BlastCar();
    else
        playerHealth -= 1.0f;
    Invoke("WaitForNextDamage", kDamageWindowSeconds);
}

void PlayerController::BlastCar() {
    // Assigning replaces all of the body's constraints rather than adding one. ResetPlayer lifts
    // the freeze the same way.
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = kFreezePositionZ;
    playerHealth = 0.0f;
}

// Follows the same order as a traffic contact: a blow of 3 at health 1 leaves -2, and only the
// next call freezes the car and sets health to 0.
void PlayerController::Damage(float damage) {
    if (playerHealth <= 0.0f)
        BlastCar();
    else
        playerHealth -= damage;
}

void PlayerController::WaitForNextDamage() {
    canDamageThis = false;
}

void PlayerController::SlowMo() {
    // The exact comparison relies on the scale having been set from this same constant. Any other
    // value, such as 0.5, counts as not slowed and becomes 0.2.
    Time::SetTimeScale(Time::timeScale() == kSlowMoScale ? 1.0f : kSlowMoScale);
}

void PlayerController::NormalMode() {
    // Sets the scale outright instead of calling SlowMo, so the game ends at normal speed whatever
    // the scale was before.
    Time::SetTimeScale(1.0f);
    if (KVD_Camera* camera = FollowCamera()) camera->SetThirdPerson();
    GameManager* flow = GameManager::_instance.get();
    // The music goes through the level flow's own audio manager, not the shared instance the flag
    // sound uses, so without a level flow it is left as it is.
    if (AudioManager* audio = flow ? flow->audioManager.get() : nullptr) {
        audio->StopAllMusic();
        audio->PlayMusic(kFinishMusic);
    }
}

void PlayerController::ResetPlayer() {
    if (auto* car = GetComponent<KVD_CarControllerV3>()) {
        car->repairNow = true;
        car->ResetCar();
    }
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = kFreezeNone;
    // Without this the first traffic contact after a reset would freeze a blasted car again.
    playerHealth = maximumHelath;
}

// The level flow's follow camera; the package's scene manager's where the
// level flow has none (a scene without the level flow).
KVD_Camera* PlayerController::FollowCamera() {
    KVD_SceneManager* manager = nullptr;
    if (GameManager* flow = GameManager::_instance.get()) manager = flow->sceneManager.get();
    if (!manager) manager = KVD_SceneManager::Instance();
    return manager ? manager->activePlayerCamera.get() : nullptr;
}

// NormalMode and WaitForNextDamage are also started by name through Invoke, so a rename has to
// change both the string there and the name here.
TD_REGISTER_COMPONENT(PlayerController) {
    type.Field("frontLeftArrow", &PlayerController::frontLeftArrow);
    type.Field("frontRightArrow", &PlayerController::frontRightArrow);
    type.Field("backLookArrow", &PlayerController::backLookArrow);
    type.Field("carController", &PlayerController::carController);
    type.Field("obstacleLayers", &PlayerController::obstacleLayers);
    type.Field("wideRayLength", &PlayerController::wideRayLength);
    type.Field("tightRayLength", &PlayerController::tightRayLength);
    type.Field("sideRayLength", &PlayerController::sideRayLength);
    type.Field("backRayLength", &PlayerController::backRayLength);
    type.Field("rayInput", &PlayerController::rayInput);
    type.Field("raycasting", &PlayerController::raycasting);
    type.Field("isFrontEdgeLeft", &PlayerController::isFrontEdgeLeft);
    type.Field("isFrontEdgeRight", &PlayerController::isFrontEdgeRight);
    type.Field("isBackEdgeLeft", &PlayerController::isBackEdgeLeft);
    type.Field("isBackEdgeRight", &PlayerController::isBackEdgeRight);
    type.Field("canDamageThis", &PlayerController::canDamageThis);
    type.Field("maximumHelath", &PlayerController::maximumHelath);
    type.Field("playerHealth", &PlayerController::playerHealth);
    type.Method("FixedRaycasts", &PlayerController::FixedRaycasts);
    type.Method("BlastCar", &PlayerController::BlastCar);
    type.Method("Damage", &PlayerController::Damage);
    type.Method("WaitForNextDamage", &PlayerController::WaitForNextDamage);
    type.Method("SlowMo", &PlayerController::SlowMo);
    type.Method("NormalMode", &PlayerController::NormalMode);
    type.Method("ResetPlayer", &PlayerController::ResetPlayer);
}

}  // namespace td
