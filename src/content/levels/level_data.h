#pragma once
// One level of the game scene as its file gives it: the course (centre line,
// width and the barriers along it), where the car starts, what must be
// passed, what drives across it, what the level asks and its sky. Positions
// are on the ground plane, x and z in metres.

#include <string>
#include <vector>

namespace td::levels {

struct GroundPoint {
    float x = 0.0f;
    float z = 0.0f;
};

struct Barrier {
    GroundPoint from;
    GroundPoint to;
};

struct TrafficPath {
    std::vector<GroundPoint> points;  // driven in order, then round again
    float speed = 0.0f;               // metres per second
};

enum class LevelSky { airport, city, desert };

struct LevelData {
    std::string file;  // the name it was read from, for messages
    int level = 0;     // 1 to 30
    LevelSky sky = LevelSky::airport;
    int minutes = 0;
    int seconds = 0;
    std::vector<GroundPoint> centreLine;
    float width = 0.0f;
    std::vector<Barrier> barriers;  // tagged "Edge" in the scene
    GroundPoint start;
    float startHeading = 0.0f;  // degrees about the vertical, 0 along +z
    std::vector<GroundPoint> checkpoints;
    GroundPoint finish;
    std::vector<GroundPoint> flags;  // a chain, collected in order
    std::vector<TrafficPath> traffic;
    int driftTarget = 0;
    int edgeDriftTarget = 0;
    int hitTarget = 0;      // hit levels: most hits allowed; else 0
    int collectTarget = 0;  // flag levels: flags needed; else 0
};

}  // namespace td::levels
