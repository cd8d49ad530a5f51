#pragma once
// The bare-Bullet side of the physics and vehicle benchmarks: a Bullet world
// holding the level's boxes directly, with no components, no transforms and
// no events, to measure the game's layers against. The benchmarks add their
// cars to it.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "physics_level.h"

namespace td::bench {

inline btTransform BulletPose(Vec3 p, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

inline btTransform BulletPose(const LevelBox& b) {
    return BulletPose(b.position, QuatFromEuler(Vec3(0, b.yawDegrees, 0)));
}

struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;

    // Refreshing static bounds keeps the boxes awake and their bounds
    // recomputed every step, as a world that moves its statics would.
    explicit BareBulletWorld(bool refreshStaticBounds) : refreshStaticBounds_(refreshStaticBounds) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(refreshStaticBounds);
    }
    ~BareBulletWorld() {
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // A box shape of the given full size, kept by the world.
    btBoxShape& AddBoxShape(Vec3 size) {
        auto box = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
        btBoxShape& shape = *box;
        shapes.push_back(std::move(box));
        return shape;
    }

    void AddStaticBox(const LevelBox& b) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&AddBoxShape(b.size));
        object->setWorldTransform(BulletPose(b));
        if (!refreshStaticBounds_) object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    }

  private:
    bool refreshStaticBounds_;
};

}  // namespace td::bench
