#pragma once
// GameManager: the level flow of the game scene, one per scene. It shows the
// selected level and its scenery, spawns the selected car at the level's
// start, and owns the counters of a play that the scoring and the objectives
// write (hits, flags, stars) and the completion flags the result page reads.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class AudioManager;
class KVD_SceneManager;
class LevelManager;

class GameManager : public Component {
  public:
    // Developer switch: the play runs level 4 with car 1, without tutorial.
    bool testing = false;
    // The scenery themes, all hidden in the scene; one is shown per level.
    Ref<GameObject> airPortTheme1;
    Ref<GameObject> airPortTheme2;
    Ref<GameObject> desertTheme1;
    Ref<GameObject> desertTheme2;
    Ref<KVD_SceneManager> sceneManager;           // taken from this object at start
    Ref<LevelManager> levelManager;               // the selected level's objectives
    std::vector<Ref<GameObject>> playerVehicles;  // car templates, index = car number - 1
    Ref<GameObject> currentPlayer;                // the spawned player car
    std::vector<Ref<GameObject>> Levels;          // level roots, index = level number - 1
    int hitCount = 0;                             // collisions counted this play
    int flagCollectedCount = 0;                   // flags collected this play
    // The level flow of the loaded game scene; empty elsewhere.
    static inline Ref<GameManager> _instance;
    Ref<AudioManager> audioManager;  // optional
    int starsCollected = 0;          // stars earned this play, 0-3
    // Sky materials: entry 0 the airport's, 1 the desert's, 2 the city's.
    std::vector<std::string> skyBoxes;
    // First-play tutorial: 1 before the edge-drift lesson, 2 during it, 3 done.
    int tutorialCount = 1;
    static inline bool isLevelComplete = false;
    static inline bool isLevelFailed = false;  // cleared at start and by the result page

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace td
