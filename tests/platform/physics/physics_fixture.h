/*
 * Gives each test its own engine and advances the physics world directly, one fixed step at a
 * time. No engine frame runs through Step, so a test that needs frame work, such as freeing
 * destroyed objects, must call RunFrame itself. The builders place objects in the active scene,
 * and recorders added to them store the contacts that stepping produces.
 */
#pragma once
// Shared set-up of the physics tests: an engine with its physics world, a
// few object builders and a component that records what it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/contact_handler.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace td::testing {

// Each event is stored and noted first, and the optional hook is called last, so a hook sees
// counts and lists that already include its own event.
class EventRecorder : public Component, public IContactHandler {
  public:
    int triggerEnters = 0;
    int triggerExits = 0;
    std::vector<Collision> collisions;
    // Plain pointers, valid as long as the colliders live.
    std::vector<Collider*> triggerOthers;
    // Not owned. Several recorders may share one vector, which must outlive the stepping.
    std::vector<std::string>* journal = nullptr;  // shared order of deliveries
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        triggerOthers.push_back(&other);
        Note("enter");
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider&) override {
        ++triggerExits;
        Note("exit");
    }
    void OnCollisionEnter(const Collision& c) override {
        // A copy, so it stays readable after the delivery has ended.
        collisions.push_back(c);
        Note("collision");
        if (onCollision) onCollision(c);
    }

  private:
    void Note(const char* what) {
        // Entries look like "Car:collision".
        if (journal) journal->push_back(gameObject().name + ":" + what);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine;

    // Dereferenced unchecked: the engine must have a PhysicsWorld system.
    PhysicsWorld& world() { return *engine.GetSystem<PhysicsWorld>(); }
    Scene& scene() { return engine.scenes().activeScene(); }

    GameObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject& go = scene().CreateObject(name, parent);
        // Local, so with a parent the position is an offset from it.
        go.transform().localPosition = position;
        return go;
    }
    // A box; mass 0 makes it static level geometry.
    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, float mass = 0.0f,
                    bool trigger = false) {
        GameObject& go = Object(name, position);
        // Without a Rigidbody the collider is on its own and doesn't move under forces.
        if (mass > 0.0f) go.AddComponent<Rigidbody>().mass = mass;
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return go;
    }
    // One unit thick and centred at -0.5, so its top is at y = 0 and a unit box rests with its
    // centre at 0.5.
    GameObject& Ground() { return Box("Ground", Vec3(0, -0.5f, 0), Vec3(200, 1, 200)); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world().Step(Time::kFixedDeltaTime);
    }
};

}  // namespace td::testing
