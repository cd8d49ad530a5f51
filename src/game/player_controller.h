#pragma once
// PlayerController: what the player car knows beyond the car package, on
// every player car template beside its KVD_CarControllerV3 and rigid body.
//
// - Edge sensing, every frame: two rays ahead, 40 degrees to either side,
//   look for track edges (tag "Edge") while the car drifts. An edge found
//   marks the drift as an edge drift for the scoring and turns that side's
//   arrow (with its LookAtObj) toward the edge.
// - Level events: entering a flag ("Flag"), the finish ("FinishTrigger") or a
//   checkpoint ("CheckPoint") collects the flag, completes the level or
//   counts the checkpoint.
// - Traffic contact: every collision with a traffic car ("AiCar") costs 1
//   health; a contact once health is gone freezes the car along world Z.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/physics/contact_handler.h"

namespace td {

class KVD_Camera;
class KVD_CarControllerV3;

class PlayerController : public Component, public IContactHandler {
  public:
    static constexpr float kEdgeRayDegrees = 40.0f;
    static constexpr float kFinishSlowMoSeconds = 0.4f;  // then NormalMode
    static constexpr float kDamageWindowSeconds = 1.5f;  // then WaitForNextDamage
    static constexpr float kSlowMoScale = 0.2f;
    static constexpr int kFlagSound = 1;
    static constexpr int kFinishMusic = 2;

    // Arrows on the car, each with a LookAtObj; hidden unless an edge is
    // sensed on that side.
    Ref<GameObject> frontLeftArrow;
    Ref<GameObject> frontRightArrow;
    Ref<GameObject> backLookArrow;
    // The vehicle controller on this object, refreshed every frame.
    Ref<KVD_CarControllerV3> carController;
    // Layers the edge rays test, as a bit mask (-1: every layer).
    int obstacleLayers = -1;
    int wideRayLength = 20;  // metres, the two edge rays
    int tightRayLength = 20;
    int sideRayLength = 3;
    int backRayLength = 3;
    bool rayInput = false;
    bool raycasting = false;
    bool isFrontEdgeLeft = false;
    bool isFrontEdgeRight = false;
    bool isBackEdgeLeft = false;
    bool isBackEdgeRight = false;
    bool canDamageThis = false;
    float maximumHelath = 0.0f;  // full health, per car template
    float playerHealth = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // The two edge rays of this frame, the right one first.
    void FixedRaycasts();
    // Freezes the car's movement along world Z; health 0.
    void BlastCar();
    void Damage(float damage);
    void WaitForNextDamage();
    // Time scale 0.2, or back to 1 when it is exactly 0.2.
    void SlowMo();
    // After the finish's slow motion: time scale 1, chase camera, finish music.
    void NormalMode();
    // Repairs and resets the car, lifts the freeze, restores full health.
    void ResetPlayer();

  private:
    void SenseEdge(float degrees, const Ref<GameObject>& arrow);
    void ReachFinish();
    void PassCheckPoint(GameObject& checkPoint);
    static KVD_Camera* FollowCamera();
};

}  // namespace td
