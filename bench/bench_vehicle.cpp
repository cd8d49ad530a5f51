// One physics step of a level with cars on it: static boxes, the player's car
// and traffic cars, every car on four ray-cast wheels with the full car
// simulation, plus the player's two edge-sensing rays. Measured through the
// whole game stack (engine frame, car controllers, physics layer) and against
// the same cars and world driven straight on Bullet, side by side in one
// benchmark: blocks of steps alternate between the two, so both see the same
// machine state, and the ratio is reported.
//
// Scaling: 1 to 200 cars; 2,000, 20,000 or 100,000 static boxes, either all
// in play or, as in the game scene that holds every level, only 2,000 in the
// level being played and the rest under inactive roots (bare Bullet then
// holds only those in play, as the game's world does).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bare_bullet_world.h"
#include "physics_level.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_simulation.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace {

using namespace td;

constexpr float kRayLength = 20.0f;
constexpr int kWarmUpSteps = 100;
constexpr int kBlockSteps = 25;      // steps of one side before the other takes its turn
constexpr int kLevelStatics = 2000;  // the level in play, in the game-scene shape

// Every car drives its own tight circle on part throttle, clear of the
// others, so the step holds a steady load of rolling, cornering cars.
CarInputs Driving(int) {
    CarInputs in;
    in.throttle = 0.4f;
    in.steer = 0.7f;
    return in;
}

Vec3 SideRay(Quat rotation, float degrees) {
    return QuatFromEuler(Vec3(0, degrees, 0)) * (rotation * Vec3(0, 0, 1));
}

// The game stack: an engine with the level as scene objects and the cars as
// controllers; one engine frame of exactly one fixed step per step.
struct GameCars {
    Engine engine;
    std::vector<KVD_CarController*> cars;
    PhysicsWorld* world = nullptr;
    int hits = 0;

    GameCars(const bench::LevelLayout& layout, int activeStatics) {
        Scene& scene = engine.scenes().activeScene();
        bench::LevelLayout statics = layout;
        statics.cars.clear();
        bench::BuildGameLevel(scene, statics, activeStatics);
        const CarDescription car;
        static const bool added = (CarCatalog::Add(car), true);  // the car a controller wakes with
        (void)added;
        for (const bench::LevelBox& b : layout.cars) {
            GameObject& go = scene.CreateObject("Car");
            go.transform().localPosition = Vec3(b.position.x, GroundClearance(car), b.position.z);
            go.transform().localRotation = QuatFromEuler(Vec3(0, b.yawDegrees, 0));
            go.AddComponent<Rigidbody>();
            auto& box = go.AddComponent<BoxCollider>();
            const ChassisBox chassis = ChassisBoxOf(car);
            box.size = chassis.size;
            box.center = chassis.center;
            auto& controller = go.AddComponent<KVD_CarController>();
            controller.SetDescription(car);
            cars.push_back(&controller);
        }
        world = engine.GetSystem<PhysicsWorld>();
    }

    void Step() {
        for (size_t i = 0; i < cars.size(); ++i) {
            const CarInputs in = Driving(static_cast<int>(i));
            cars[i]->gasInput = in.throttle;
            cars[i]->steerInput = in.steer;
        }
        const Transform& player = cars[0]->transform();
        for (float side : {40.0f, -40.0f})
            hits +=
                Physics::Raycast(player.position(), SideRay(player.rotation(), side), kRayLength)
                    .has_value();
        // Exactly one fixed step per frame: FixedUpdate of every car, then
        // the world's step, then the frame's other phases.
        engine.RunFrame(Time::kFixedDeltaTime);
    }

    float slowestKmh() const {
        float slowest = 1e9f;
        for (const KVD_CarController* c : cars) slowest = std::min(slowest, c->speed());
        return slowest;
    }
};

// ---- the same on bare Bullet ------------------------------------------------

using bench::BulletPose;

// Closest hit that is not the car itself, as the game's wheel rays.
struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
    NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_collisionObject == self_) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* self_;
};

struct BulletGround : GroundProbe {
    BulletGround(btCollisionWorld& w, const btCollisionObject* s) : world(w), self(s) {}
    std::optional<GroundHit> Cast(Vec3 origin, Vec3 direction, float length) const override {
        const btVector3 from(origin.x, origin.y, origin.z);
        const Vec3 end = origin + direction * length;
        const btVector3 to(end.x, end.y, end.z);
        NotSelf cb(from, to, self);
        world.rayTest(from, to, cb);
        if (!cb.hasHit()) return std::nullopt;
        const btVector3& p = cb.m_hitPointWorld;
        const btVector3& n = cb.m_hitNormalWorld;
        return GroundHit{Vec3(p.x(), p.y(), p.z()), Vec3(n.x(), n.y(), n.z()),
                         cb.m_closestHitFraction * length};
    }
    btCollisionWorld& world;
    const btCollisionObject* self;
};

struct BareCars : bench::BareBulletWorld {
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<CarSimulation>> sims;

    explicit BareCars(const bench::LevelLayout& layout) : BareBulletWorld(false) {
        AddStaticBox(layout.ground);
        for (const auto& b : layout.statics) AddStaticBox(b);
        static const CarDescription car;  // the default car, as the game side drives
        for (const auto& b : layout.cars) {
            sims.push_back(std::make_unique<CarSimulation>(car));
            const float clearance = sims.back()->groundClearance();
            const ChassisBox chassis = ChassisBoxOf(car);
            auto* compound = new btCompoundShape(false);
            shapes.emplace_back(compound);
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(),
                            btVector3(chassis.center.x, chassis.center.y, chassis.center.z)),
                &AddBoxShape(chassis.size));
            const Vec3 I = sims.back()->inertia();
            btRigidBody::btRigidBodyConstructionInfo info(car.massKg, nullptr, compound,
                                                          btVector3(I.x, I.y, I.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(BulletPose(Vec3(b.position.x, clearance, b.position.z),
                                               QuatFromEuler(Vec3(0, b.yawDegrees, 0))));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            body->setGravity(btVector3(0, 0, 0));  // the car simulation carries it
            bodies.push_back(std::move(body));
        }
    }
    ~BareCars() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void StepBare(BareCars& bare, int& hits) {
    for (size_t i = 0; i < bare.bodies.size(); ++i) {
        btRigidBody& body = *bare.bodies[i];
        const btTransform& t = body.getWorldTransform();
        const btQuaternion r = t.getRotation();
        ChassisState s;
        s.position = Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
        s.rotation = Quat(r.w(), r.x(), r.y(), r.z());
        const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
        s.velocity = Vec3(v.x(), v.y(), v.z());
        s.angularVelocity = Vec3(w.x(), w.y(), w.z());
        bare.sims[i]->Step(s, Driving(static_cast<int>(i)), BulletGround(bare.world, &body),
                           Time::kFixedDeltaTime, 0.0f);
        body.setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z));
        body.setAngularVelocity(
            btVector3(s.angularVelocity.x, s.angularVelocity.y, s.angularVelocity.z));
    }
    const btTransform& t = bare.bodies[0]->getWorldTransform();
    const btQuaternion r = t.getRotation();
    for (float side : {40.0f, -40.0f}) {
        const Vec3 d = SideRay(Quat(r.w(), r.x(), r.y(), r.z()), side);
        const btVector3 to = t.getOrigin() + btVector3(d.x, d.y, d.z) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(t.getOrigin(), to);
        bare.world.rayTest(t.getOrigin(), to, cb);
        hits += cb.hasHit();
    }
    bare.world.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
}

// Arguments: cars, static boxes, boxes in play (0: all of them).
void BM_VehicleScaling(benchmark::State& state) {
    const int carCount = static_cast<int>(state.range(0));
    const int staticCount = static_cast<int>(state.range(1));
    const int inPlay = state.range(2) > 0 ? static_cast<int>(state.range(2)) : staticCount;
    const bench::LevelLayout layout = bench::MakeLevelLayout(staticCount, carCount);
    bench::LevelLayout played = layout;
    played.statics.resize(static_cast<size_t>(inPlay));

    GameCars game(layout, inPlay);
    BareCars bare(played);
    int bareHits = 0;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        game.Step();
        StepBare(bare, bareHits);
    }
    game.hits = bareHits = 0;

    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    long long allocations = 0, steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long long before = HeapAllocations();
        for (int i = 0; i < kBlockSteps; ++i) game.Step();
        allocations += HeapAllocations() - before;
        const auto t1 = Clock::now();
        for (int i = 0; i < kBlockSteps; ++i) StepBare(bare, bareHits);
        const auto t2 = Clock::now();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        steps += kBlockSteps;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBlockSteps);
    }
    const double n = static_cast<double>(std::max(steps, 1LL));
    state.counters["game_us"] = gameSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0.0 ? gameSeconds / bareSeconds : 0.0;
    state.counters["allocs/step"] = static_cast<double>(allocations) / n;
    state.counters["colliders"] = game.world->colliderCount();
    state.counters["slowestKmh"] = game.slowestKmh();
}

void ScalingCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cars", "statics", "inPlay"});
    for (int statics : {2000, 20000, 100000}) {
        for (int cars : {1, 11, 50, 200}) b->Args({cars, statics, 0});
        if (statics > kLevelStatics)
            for (int cars : {1, 11, 50, 200}) b->Args({cars, statics, kLevelStatics});
    }
}
// Each iteration is one block of each side; the time column is the game
// side's per step. Forty blocks: 1,000 steps, 20 s of driving, on each side.
BENCHMARK(BM_VehicleScaling)
    ->Apply(ScalingCases)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
