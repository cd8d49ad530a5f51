#pragma once
// A level played headless by the autopilot, start to end, in the game's own
// scene ("InGameAirPort") and stack: the saved level chosen, car 1, no
// tutorial but on level 1 (whose tutorial is always on). Panels that stop
// the game (the tutorial's, the level 2 and 4 hints) are passed as a player
// would, by their buttons or a press of the control they ask for. The play
// ends at completion, at time-out, at the tutorial's completion panel, or
// when the time limit and the end steps are long over.

#include <functional>
#include <string>

namespace td::levels {

struct LevelRunResult {
    int level = 0;
    bool completed = false;  // at the finish, by the flags, or (level 1) by time-up
    bool failed = false;     // out of time
    std::string theme;       // the scenery shown, or empty
    int timeLimit = 0;       // seconds
    int timeLeft = 0;        // seconds on the level timer at completion
    int drift = 0;           // banked drift points at the result page
    int edgeDrift = 0;
    int driftTarget = 0;
    int edgeDriftTarget = 0;
    int hits = 0;  // counted hits at completion (hit levels)
    int hitTarget = 0;
    int flags = 0;  // flags collected (flag levels)
    int collectTarget = 0;
    int stars = 0;                  // earned this play, 0-3
    float simulatedSeconds = 0.0f;  // game time run, scene load to the end
};

// Frames are 1/60 s of real time, as the window's. `eachFrame`, when given,
// runs after every frame (benchmarks measure through it).
LevelRunResult RunLevel(int level, const std::function<void()>& eachFrame = {});

}  // namespace td::levels
