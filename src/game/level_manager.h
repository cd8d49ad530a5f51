#pragma once
// LevelManager: what one level asks of the player and where things are. Every
// level object of the game scene carries one; only the selected level's
// object is active in a play, so one runs at a time.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace td {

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

    void Awake() override;
    void OnDestroy() override;

    // Star 3 of a hit level, at a completion at the finish (not written yet:
    // the objectives' rules come with their own change).
    void CheckHitTarget() {}
};

}  // namespace td
