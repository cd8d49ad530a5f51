// One physics step of a level-sized world (2,000 static boxes, 11 cars, two
// edge-sensing rays), through the game's physics layer and through bare
// Bullet with the same world, side by side.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bare_bullet_world.h"
#include "physics_level.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace td;

constexpr float kDrive = 6000.0f;  // N along the car's nose
constexpr float kTurn = 2500.0f;   // N·m about up: the cars circle
constexpr float kRayLength = 20.0f;
constexpr int kWarmUpSteps = 100;
// Both sides simulate the same stretch of driving, so their work matches
// (they drift apart only by float rounding of the drive force's direction).
constexpr int kTimedSteps = 5000;

Vec3 YawDirection(Quat rotation, float degrees) {
    return QuatFromEuler(Vec3(0, degrees, 0)) * (rotation * Vec3(0, 0, 1));
}

void BM_StepGameLayer(benchmark::State& state) {
    Engine engine;
    const bench::LevelLayout layout = bench::MakeLevelLayout();
    bench::GameLevel level = bench::BuildGameLevel(engine.scenes().activeScene(), layout);
    PhysicsWorld& world = *engine.GetSystem<PhysicsWorld>();
    int hits = 0;
    auto step = [&] {
        for (Rigidbody* car : level.cars) {
            car->AddRelativeForce(Vec3(0, 0, kDrive));
            car->AddTorque(Vec3(0, kTurn, 0));
        }
        Rigidbody& player = *level.cars[0];
        for (float side : {40.0f, -40.0f})
            hits += Physics::Raycast(player.position(), YawDirection(player.rotation(), side),
                                     kRayLength)
                        .has_value();
        world.Step(Time::kFixedDeltaTime);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    hits = 0;
    const long long allocationsBefore = HeapAllocations();
    for (auto _ : state) step();
    // The cars rest on the ground: every step has contacts to report.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = world.colliderCount();
    state.counters["rayHits/step"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepGameLayer)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSteps);

// The same world in plain Bullet.
struct BareWorld : bench::BareBulletWorld {
    std::vector<std::unique_ptr<btRigidBody>> cars;

    BareWorld(const bench::LevelLayout& layout, bool refreshStaticBounds, bool oneCompound)
        : BareBulletWorld(refreshStaticBounds) {
        AddStaticBox(layout.ground);
        if (oneCompound) {
            // All level boxes as the children of one static compound.
            auto* level = new btCompoundShape(true, static_cast<int>(layout.statics.size()));
            shapes.emplace_back(level);
            for (const auto& b : layout.statics)
                level->addChildShape(bench::BulletPose(b), &AddBoxShape(b.size));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(level);
            object->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get());
            statics.push_back(std::move(object));
        } else {
            for (const auto& b : layout.statics) AddStaticBox(b);
        }
        for (const auto& b : layout.cars) {
            auto* compound = new btCompoundShape(false);
            shapes.emplace_back(compound);
            btBoxShape& box = AddBoxShape(b.size);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)),
                                    &box);
            btVector3 inertia;
            compound->calculateLocalInertia(1200.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, compound, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            btTransform t = bench::BulletPose(b);
            t.setOrigin(t.getOrigin() + btVector3(0, -0.3f, 0));
            body->setWorldTransform(t);
            body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
            world.addRigidBody(body.get());
            cars.push_back(std::move(body));
        }
    }
    ~BareWorld() {
        for (auto& c : cars) world.removeRigidBody(c.get());
    }
};

void StepBareBullet(benchmark::State& state, bool refreshStaticBounds, bool oneCompound) {
    const bench::LevelLayout layout = bench::MakeLevelLayout();
    BareWorld bare(layout, refreshStaticBounds, oneCompound);
    int hits = 0;
    auto step = [&] {
        for (auto& car : bare.cars) {
            const btMatrix3x3& basis = car->getWorldTransform().getBasis();
            car->applyCentralForce(basis * btVector3(0, 0, kDrive));
            car->applyTorque(btVector3(0, kTurn, 0));
            car->activate(true);
        }
        // From the car's origin, as the game's sensing does (the body's frame
        // sits at the centre of mass, 0.3 m lower).
        const btTransform& t = bare.cars[0]->getWorldTransform();
        const btQuaternion r = t.getRotation();
        const btVector3 from = t.getOrigin() + t.getBasis() * btVector3(0, 0.3f, 0);
        for (float side : {40.0f, -40.0f}) {
            const Vec3 d = YawDirection(Quat(r.w(), r.x(), r.y(), r.z()), side);
            const btVector3 to = from + btVector3(d.x, d.y, d.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            bare.world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        bare.world.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    hits = 0;
    for (auto _ : state) step();
    state.counters["rayHits/step"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}

// Baseline with the same Bullet settings as the game layer: static bounds
// are not refreshed every step.
void BM_StepBareBullet(benchmark::State& state) {
    StepBareBullet(state, false, false);
}
BENCHMARK(BM_StepBareBullet)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSteps);

// Bullet's defaults refresh every static box's bounds each step.
void BM_StepBareBulletDefaults(benchmark::State& state) {
    StepBareBullet(state, true, false);
}
BENCHMARK(BM_StepBareBulletDefaults)->Unit(benchmark::kMicrosecond);

// The level boxes batched into one static compound instead of 2,000 objects.
void BM_StepBareBulletStaticCompound(benchmark::State& state) {
    StepBareBullet(state, false, true);
}
BENCHMARK(BM_StepBareBulletStaticCompound)->Unit(benchmark::kMicrosecond);

// One ray through the game's physics layer into the level's boxes, on a
// still world: horizontal 20 m edge rays from points among the boxes, or 1 m
// wheel rays down onto the ground slab. Figures are per ray.
void BM_RaycastBoxes(benchmark::State& state) {
    const bool wheelRays = state.range(0) == 1;
    Engine engine;
    bench::BuildGameLevel(engine.scenes().activeScene(), bench::MakeLevelLayout(2000, 0));
    PhysicsWorld& world = *engine.GetSystem<PhysicsWorld>();
    world.Step(Time::kFixedDeltaTime);
    constexpr int kRays = 256;
    std::vector<Vec3> origins, directions;
    for (int i = 0; i < kRays; ++i) {
        const float angle = i * 2.3999632f;  // golden angle: spread round the level
        const float radius = 80.0f + 170.0f * (i % 16) / 15.0f;
        origins.emplace_back(std::cos(angle) * radius, wheelRays ? 0.5f : 0.6f,
                             std::sin(angle) * radius);
        directions.push_back(wheelRays ? Vec3(0, -1, 0)
                                       : Vec3(std::cos(angle * 7.0f), 0, std::sin(angle * 7.0f)));
    }
    const float length = wheelRays ? 1.0f : kRayLength;
    int hits = 0, next = 0;
    const long long allocationsBefore = HeapAllocations();
    for (auto _ : state) {
        hits += world
                    .Raycast(origins[next], directions[next], length, kAllLayers,
                             QueryTriggerInteraction::Ignore)
                    .has_value();
        next = (next + 1) % kRays;
    }
    state.counters["allocs/ray"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["hits/ray"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastBoxes)->ArgName("wheel")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// Tearing down a level: destroying its root with every static box under it,
// through the frame end that frees them. Linear in the boxes: each leaves its
// parent, the live lists and the world in O(1).
void BM_TearDownLevel(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    const bench::LevelLayout layout = bench::MakeLevelLayout(statics, 11);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        bench::BuildGameLevel(engine->scenes().activeScene(), layout);
        engine->RunFrame(Time::kFixedDeltaTime);  // everything awake and in the world
        GameObject* level = engine->scenes().activeScene().Find("/Level");
        state.ResumeTiming();
        Object::Destroy(*level);
        engine->RunFrame(0.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = statics;
}
BENCHMARK(BM_TearDownLevel)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
