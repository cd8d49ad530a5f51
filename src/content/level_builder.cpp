/*
 * Turns the plain data of one level into a tree of scene objects under a single root. BuildLevel
 * puts a LevelManager on that root first, because the later steps store references to what they
 * make in it. Small helpers place ground points, child objects, meshes and trigger boxes; one
 * function for each kind of content uses them. The centre line feeds the ground tiles, the course
 * line and the autopilot's route alike. The traffic cars come back as a list, which ends up in the
 * LevelRoute. The root is hidden last, when its children are in place.
 */
#include "content/level_builder.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/course/course_dressing.h"
#include "content/finish_burst.h"
#include "content/level_route.h"
#include "content/traffic_car.h"
#include "game/car_controller.h"
#include "game/flag_collectable.h"
#include "game/level_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

using levels::GroundPoint;
using levels::LevelData;

// Metres above the ground at which the start point sits.
constexpr float kStartHeight = 0.6f;
constexpr float kBarrierHeight = 1.0f;
constexpr float kTriggerHeight = 4.0f;
constexpr float kFlagPole = 6.5f;
constexpr float kRunOff = 24.0f;       // tarmac beyond the barriers, for wide drifts
constexpr float kCarClearance = 3.0f;  // a car's half length, and a little
constexpr int kConfettiPieces = 60;
// Checkpoint gates glow orange, a colour nothing else on the courses wears.
const Color kCheckpointBanner(0.95f, 0.16f, 0.0f, 1.0f);

// Ground points are flat, x and z only; the height is added here, so without a second argument the
// result lies on the road surface at y = 0.
Vec3 At(GroundPoint p, float y = 0.0f) {
    return Vec3(p.x, y, p.z);
}

// Radians about the vertical axis, zero along +z and growing towards +x, hence x before z in
// atan2. From (0, 0) to (10, 0) it gives a quarter turn, which swings an object's long z side onto
// +x. Two equal points give 0.
float Yaw(GroundPoint a, GroundPoint b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

// Returns the renderer so that a caller can still set the material.
MeshRenderer& Mesh(GameObject& go, MeshShape shape, Vec3 size, Color color) {
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    return mesh;
}

// Position and yaw are relative to the parent, and yaw is in radians. Course coordinates can be
// passed directly only when the parent is at the origin and not turned, as the level root is when
// it is built.
GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, Vec3 position,
                  float yaw = 0.0f) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.transform().localPosition = position;
    go.transform().localRotation = glm::angleAxis(yaw, Vec3(0, 1, 0));
    return go;
}

// A trigger box on the trigger layer, `size` wide across the course.
GameObject& Trigger(Scene& scene, GameObject& parent, const std::string& name, const char* tag,
                    GroundPoint at, float size) {
    // The box is centred on its object, so lifting it by half its height makes it reach from the
    // road up to 4 m. Children of a trigger therefore start 2 m above the ground and have to
    // subtract that.
    GameObject& go = Child(scene, parent, name, At(at, kTriggerHeight * 0.5f));
    go.tag = tag;
    go.layer = kLevelTriggerLayer;
    auto& box = go.AddComponent<BoxCollider>();
    box.size = Vec3(size, kTriggerHeight, size);
    box.isTrigger = true;
    return go;
}

// Lays a strip along each centre-line segment, wider than the track by the run-off on both sides.
// With a 12 m track the strip is 60 m across.
void Ground(Scene& scene, GameObject& root, const LevelData& level) {
    const float across = level.width + 2.0f * kRunOff;
    int tile = 0;
    for (size_t i = 1; i < level.centreLine.size(); ++i) {
        const GroundPoint a = level.centreLine[i - 1], b = level.centreLine[i];
        // Each strip is longer than its segment by half its width at both ends, which fills the
        // outside of a bend. A 300 m segment with a 60 m strip becomes 360 m, cut into two tiles
        // of 180 m to stay within kMaxGroundTile.
        const float length = std::hypot(b.x - a.x, b.z - a.z) + across;  // overlaps the corners
        const int pieces = static_cast<int>(std::ceil(length / kMaxGroundTile));
        // Needs neighbouring centre-line points to differ, as a zero vector has no direction to
        // normalise.
        const Vec3 from = At(a), dir = glm::normalize(At(b) - At(a));
        const Vec3 begin = from - dir * (across * 0.5f);
        const float piece = length / static_cast<float>(pieces);
        for (int k = 0; k < pieces; ++k) {
            // The half puts the centre in the middle of its piece: tiles of 180 m are centred 90 m
            // and 270 m from the strip's beginning.
            const Vec3 centre = begin + dir * (piece * (static_cast<float>(k) + 0.5f));
            // The collider is 1 m thick and sunk by half of that, so its top is the road at y = 0.
            // The tile number runs on across segments, which keeps the names unique.
            GameObject& go = Child(scene, root, "Ground" + std::to_string(tile++),
                                   centre + Vec3(0, -0.5f, 0), Yaw(a, b));
            go.AddComponent<BoxCollider>().size = Vec3(across, 1.0f, piece);
            // Raised by the same half metre the tile was sunk, so the visible plane coincides with
            // the collider's top.
            GameObject& surface = Child(scene, go, "Surface", Vec3(0, 0.5f, 0));
            Mesh(surface, MeshShape::Plane, Vec3(across, 1.0f, piece),
                 Color(0.22f, 0.23f, 0.25f, 1.0f))
                .material = MeshMaterial::Asphalt;
        }
    }
}

void Barriers(Scene& scene, GameObject& root, const LevelData& level) {
    for (size_t i = 0; i < level.barriers.size(); ++i) {
        const levels::Barrier& b = level.barriers[i];
        const float length = std::hypot(b.to.x - b.from.x, b.to.z - b.from.z);
        // Very short pieces are left out, but the index still counts them, so a barrier's name and
        // colour follow its place in the data.
        if (length < 0.5f) continue;
        const Vec3 centre = (At(b.from) + At(b.to)) * 0.5f + Vec3(0, kBarrierHeight * 0.5f, 0);
        GameObject& go =
            Child(scene, root, "Barrier" + std::to_string(i), centre, Yaw(b.from, b.to));
        go.tag = "Edge";
        // On the layer traffic cars' rays ignore: a traffic car turning round at
        // the end of its stretch faces a barrier within its ray's reach, and
        // would stop there for good, across the track.
        go.layer = CarController::kIgnoredLayer;
        // The extra 0.3 m extends each end by 0.15 m, closing the seams between neighbours that
        // meet at an angle.
        const Vec3 size(0.6f, kBarrierHeight, length + 0.3f);
        go.AddComponent<BoxCollider>().size = size;
        Mesh(go, MeshShape::Box, size,
             i % 2 == 0 ? Color(0.85f, 0.1f, 0.1f, 1) : Color(0.95f, 0.95f, 0.95f, 1));
    }
}

void Finish(Scene& scene, GameObject& root, LevelManager& objectives, const LevelData& level) {
    // Stays at the origin, so that the trigger and the gate below it can be placed in course
    // coordinates.
    GameObject& finish = Child(scene, root, "Finish", Vec3(0));
    Trigger(scene, finish, "FinishTrigger", "FinishTrigger", level.finish, level.width);
    course::Gate(scene, finish, "Gate", level, level.finish, At(level.finish),
                 Color(0.95f, 0.95f, 0.95f, 1), false);
    objectives.finishPoint = finish;

    // Confetti from the top of the gate, when the car crosses the line.
    GameObject& particles = Child(scene, root, "FinishParticles", At(level.finish, 5.5f));
    particles.AddComponent<FinishBurst>();
    const Color colors[] = {{1, 0.8f, 0.1f, 1},
                            {0.2f, 0.6f, 1, 1},
                            {0.95f, 0.2f, 0.3f, 1},
                            {0.3f, 0.85f, 0.35f, 1},
                            {0.95f, 0.95f, 0.95f, 1}};
    // The pieces all start at the emitter's own position, and 60 of them over five colours makes
    // 12 of each.
    for (int i = 0; i < kConfettiPieces; ++i) {
        GameObject& bit = Child(scene, particles, "Confetti" + std::to_string(i), Vec3(0));
        Mesh(bit, MeshShape::Box, Vec3(0.32f, 0.03f, 0.22f), colors[i % 5]);
    }
    // Hidden after its pieces are made; the level manager holds the reference by which it can be
    // shown.
    particles.SetActive(false);
    objectives.finishParticles = particles;
}

// Each flag is a trigger with its visible parts below it, and each is linked to the next in the
// order of the data.
void Flags(Scene& scene, GameObject& root, const LevelData& level) {
    FlagCollectable* previous = nullptr;
    for (size_t i = 0; i < level.flags.size(); ++i) {
        GameObject& go =
            Trigger(scene, root, "Flag" + std::to_string(i + 1), "Flag", level.flags[i], 4.0f);
        auto& flag = go.AddComponent<FlagCollectable>();
        // A tall pole with a glowing flag, seen over the barriers from afar,
        // and a glowing disc on the road where the car must drive through.
        GameObject& pole =
            Child(scene, go, "FlagObject", Vec3(0, 0.5f * kFlagPole - kTriggerHeight * 0.5f, 0));
        Mesh(pole, MeshShape::Cylinder, Vec3(0.16f, kFlagPole, 0.16f), Color(0.9f, 0.9f, 0.9f, 1));
        // Offsets here are from the pole's middle, 3.25 m up. The cloth's centre is 2.55 m above
        // that, at 5.8 m, so its upper edge stays just below the pole's top; the sideways 0.95 m
        // sets its near edge beside the pole.
        GameObject& cloth = Child(scene, pole, "Cloth", Vec3(0.95f, 0.5f * kFlagPole - 0.7f, 0));
        Mesh(cloth, MeshShape::Box, Vec3(1.8f, 1.1f, 0.06f), Color(1.0f, 0.18f, 0.08f, 1))
            .material = MeshMaterial::Light;
        // Goes down by half the pole and up 4 cm again, which keeps the disc just above the
        // asphalt instead of level with it.
        GameObject& disc = Child(scene, pole, "Disc", Vec3(0, 0.04f - 0.5f * kFlagPole, 0));
        Mesh(disc, MeshShape::Cylinder, Vec3(4.0f, 0.04f, 4.0f), Color(1.0f, 0.78f, 0.1f, 1))
            .material = MeshMaterial::Light;
        // The cloth and the disc are children of the pole, so hiding this one object hides the
        // whole flag but leaves its trigger.
        flag.flagObject = pole;
        // The link is made from the earlier flag once the next exists; the last flag's nextFlag is
        // not set here.
        if (previous) previous->nextFlag = go;
        previous = &flag;
    }
}

std::vector<Ref<GameObject>> Traffic(Scene& scene, GameObject& root, const LevelData& level) {
    std::vector<Ref<GameObject>> cars;
    for (size_t i = 0; i < level.traffic.size(); ++i) {
        const levels::TrafficPath& lane = level.traffic[i];
        // At the origin, so the waypoints can be stored in course coordinates.
        GameObject& pathObject = Child(scene, root, "TrafficPath" + std::to_string(i), Vec3(0));
        auto& path = pathObject.AddComponent<WaypointPath>();
        for (const GroundPoint& p : lane.points) path.points.push_back(At(p));
        TrafficCarDef def;
        def.name = "TrafficCar" + std::to_string(i);
        def.path = &path;
        def.speed = lane.speed;
        def.color = i % 2 == 0 ? Color(0.2f, 0.6f, 0.9f, 1) : Color(0.9f, 0.8f, 0.2f, 1);
        GameObject& car = BuildTrafficCar(scene, def);
        car.layer = kTrafficLayer;
        // Under the root, the car is shown and hidden together with its level.
        car.transform().SetParent(&root.transform());
        cars.push_back(car);
    }
    // The rule is for the pair of layers, not for single cars, so one call after the loop covers
    // them all.
    Physics::IgnoreLayerCollision(kTrafficLayer, kLevelTriggerLayer);
    return cars;
}

skyboxes SkyOf(levels::LevelSky sky) {
    switch (sky) {
        case levels::LevelSky::city:
            return skyboxes::city;
        case levels::LevelSky::desert:
            return skyboxes::desert;
        case levels::LevelSky::airport:
            // Airport shares the final return, which also covers a value outside the enumeration.
            // Without a default case, compilers can warn about a sky that is not handled.
            break;
    }
    return skyboxes::airport;
}

}  // namespace

GameObject& BuildLevel(Scene& scene, const LevelData& level) {
    GameObject& root = scene.CreateObject("Level" + std::to_string(level.level));
    auto& objectives = root.AddComponent<LevelManager>();
    objectives.totalMinutes = level.minutes;
    objectives.totalSeconds = level.seconds;
    objectives.currentLevel = level.level;
    objectives.driftTarget = level.driftTarget;
    objectives.edgeDriftTarget = level.edgeDriftTarget;
    objectives.hitTarget = level.hitTarget;
    objectives.collectTarget = level.collectTarget;
    objectives.currentSkyBox = SkyOf(level.sky);

    GameObject& start = Child(scene, root, "Start", At(level.start, kStartHeight));
    // Euler angles are in degrees, unlike the radians that Child takes for its yaw.
    start.transform().SetLocalEulerAngles(Vec3(0.0f, level.startHeading, 0.0f));
    objectives.vehiclePos = start.transform();

    GameObject& course = Child(scene, root, "CourseLine", Vec3(0));
    auto& line = course.AddComponent<WaypointPath>();
    line.loop = false;
    for (const GroundPoint& p : level.centreLine) line.points.push_back(At(p));
    objectives.courseLine = line;
    // The trigger is square and not turned: its corner reaches furthest.
    objectives.checkPointReach = level.width * 0.71f + kCarClearance;

    Ground(scene, root, level);
    Barriers(scene, root, level);
    course::DressCourse(scene, root, level);
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        // The gate is a child of the trigger, whose centre is 2 m up, so its offset of minus half
        // the trigger height brings it back to the ground.
        GameObject& checkPoint = Trigger(scene, root, "CheckPoint" + std::to_string(i + 1),
                                         "CheckPoint", level.checkpoints[i], level.width);
        // A child: passing the checkpoint hides it with the trigger.
        course::Gate(scene, checkPoint, "CheckPointGate", level, level.checkpoints[i],
                     Vec3(0, -kTriggerHeight * 0.5f, 0), kCheckpointBanner, true);
        // Appended in the order of the level data, so the list's order is the order in the file.
        objectives.checkPoints.push_back(checkPoint);
    }
    Finish(scene, root, objectives, level);
    Flags(scene, root, level);
    std::vector<Ref<GameObject>> traffic = Traffic(scene, root, level);

    // The tutorial's arrow points at the first barrier on the right.
    const levels::Barrier& edge = level.barriers.empty()
                                      ? levels::Barrier{level.start, level.start}
                                      : level.barriers[level.barriers.size() / 2];
    // The arrow hangs 3 m over the middle of the chosen barrier. With 10 barriers that is index 5,
    // the first of the second half, so the choice depends on how the data orders them. With none,
    // both ends are the start point and the arrow hangs there.
    GameObject& arrow = Child(scene, root, "EdgeTutorialArrow",
                              (At(edge.from) + At(edge.to)) * 0.5f + Vec3(0, 3.0f, 0));
    Mesh(arrow, MeshShape::Cone, Vec3(1.2f, 1.8f, 1.2f), Color(1.0f, 0.85f, 0.0f, 1));
    arrow.transform().SetLocalEulerAngles(Vec3(180.0f, 0.0f, 0.0f));  // pointing down
    arrow.SetActive(false);
    objectives.edgeTutorialArrow = arrow;

    // The autopilot's way: from the start along the centre line to just past
    // the finish, through every checkpoint and flag on the line.
    GameObject& routeObject = Child(scene, root, "AutopilotRoute", Vec3(0));
    auto& route = routeObject.AddComponent<WaypointPath>();
    route.loop = false;
    // The start point takes the place of the centre line's first point, which is why the loop
    // begins at 1.
    route.points.push_back(At(level.start));
    for (size_t i = 1; i < level.centreLine.size(); ++i)
        route.points.push_back(At(level.centreLine[i]));
    auto& pilotRoute = root.AddComponent<LevelRoute>();
    pilotRoute.route = route;
    pilotRoute.trackWidth = level.width;
    // The local list is empty or unspecified after the move and must not be used below.
    pilotRoute.traffic = std::move(traffic);

    root.SetActive(false);
    return root;
}

}  // namespace td
