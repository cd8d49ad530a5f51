#pragma once
// LevelManager: what one level asks of the player and where things are. Every
// level object of the game scene carries one; only the selected level's
// object is active in a play, so one runs at a time.
//
// It writes the level's targets onto the dashboard, keeps the finish hidden
// until every checkpoint has been passed, sets the level's sky and awards the
// three stars: slot 0 for the drift target, slot 1 for the edge-drift target,
// slot 2 for keeping within the hit limit (hit levels) or for the flags
// (flag levels, FlagCollectable).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace td {

class WaypointPath;

enum class skyboxes { airport = 0, city = 1, desert = 2 };

class LevelManager : public Component {
  public:
    // The running level's objectives; empty outside a play.
    static inline Ref<LevelManager> _instance;

    int totalMinutes = 0;  // time limit, read by the level timer
    int totalSeconds = 0;
    int currentLevel = 0;
    Ref<Transform> vehiclePos;  // where the car starts, and where the tutorial puts it back
    std::vector<Ref<GameObject>> checkPoints;  // only their number is used
    int checkPointCount = 0;                   // passed this play
    Ref<GameObject> finishPoint;               // hidden until every checkpoint is passed
    Ref<GameObject> finishParticles;
    Ref<GameObject> edgeTutorialArrow;
    int driftTarget = 0;      // drift points for star 1
    int edgeDriftTarget = 0;  // edge-drift points for star 2
    int hitTarget = 0;        // hit levels: most hits allowed for star 3; else 0
    int collectTarget = 0;    // flag levels: flags needed; else 0
    skyboxes currentSkyBox = skyboxes::airport;
    // The course's centre line, from the start to the finish; may be empty.
    Ref<WaypointPath> courseLine;
    // How far before a checkpoint a reset may put the car without it
    // standing in the checkpoint's trigger.
    float checkPointReach = 0.0f;

    // After the level starts, the targets and the sky wait this long, so the
    // dashboard and the level flow have woken.
    static constexpr float kSetUpDelay = 0.1f;
    // The scene's audio manager plays this effect with each star.
    static constexpr int kStarSound = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTarget();
    void SetSkyBox();
    // Stars 1 and 2, after a drift or an edge drift ends.
    void CheckTarget();
    // Star 3 of a hit level, at a completion at the finish.
    void CheckHitTarget();
    // The player car passed a checkpoint.
    void CheckPointTargets();

    // Where a reset puts the player car that stands at `carPosition`: the
    // nearest point of the course line between the furthest checkpoint passed
    // (the start before any) and the next one not passed, facing along the
    // course. So a reset never costs the player the way driven since the
    // last checkpoint, never gives away a checkpoint or the finish (its
    // "FinishTrigger" child) and never moves the car to another leg of the
    // course that runs close by. Without a course line: the last checkpoint
    // passed, or the start, facing as the start.
    void ResetPose(Vec3 carPosition, Vec3& position, Vec3& forward) const;

    // Star slot `slot` is on screen (shown in the hierarchy): its award is
    // taken. False for a slot the dashboard does not have.
    static bool StarShown(int slot);
    // One more star for the play: slot `slot` shown, the level flow's count
    // raised and the star sound played when the scene has an audio manager.
    // Logs and does nothing without the level flow or the slot.
    static void AwardStar(int slot);
};

}  // namespace td
