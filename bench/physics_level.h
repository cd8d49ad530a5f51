#pragma once
// A level-sized physics world for benchmarks: one ground slab, 2,000 static
// boxes (track edges, barriers, buildings; or as many as asked) and a few
// dynamic cars, placed by a fixed pseudo-random sequence so every run builds
// the same world. Both the game-layer and the bare-Bullet benchmarks take
// their boxes from here.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace td::bench {

struct LevelBox {
    Vec3 position;
    Vec3 size;
    float yawDegrees;
};

struct LevelLayout {
    LevelBox ground{Vec3(0, -0.5f, 0), Vec3(600, 1, 600), 0.0f};
    std::vector<LevelBox> statics;
    std::vector<LevelBox> cars;
};

inline LevelLayout MakeLevelLayout(int staticCount = 2000, int carCount = 11) {
    LevelLayout layout;
    uint32_t state = 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) * (1.0f / 16777216.0f);
    };
    layout.statics.reserve(staticCount);
    for (int i = 0; i < staticCount; ++i) {
        const Vec3 size(0.5f + next() * 3.0f, 0.5f + next() * 2.0f, 0.5f + next() * 8.0f);
        // Keep a clear ring around the centre where the cars drive.
        float x, z;
        do {
            x = (next() - 0.5f) * 560.0f;
            z = (next() - 0.5f) * 560.0f;
        } while (x * x + z * z < 60.0f * 60.0f);
        layout.statics.push_back({Vec3(x, size.y * 0.5f, z), size, next() * 180.0f});
    }
    // Up to 16 cars a ring, rings 12 m apart from 30 m out.
    constexpr int kPerRing = 16;
    for (int i = 0; i < carCount; ++i) {
        const int ring = i / kPerRing;
        const int onRing = std::min(kPerRing, carCount - ring * kPerRing);
        const float angle = (i % kPerRing) * (2.0f * kPi / onRing) + ring * 0.4f;
        const float radius = 30.0f + 12.0f * ring;
        layout.cars.push_back({Vec3(std::cos(angle) * radius, 0.6f, std::sin(angle) * radius),
                               Vec3(2, 1.2f, 4.2f), -angle * kRad2Deg});
    }
    return layout;
}

struct GameLevel {
    std::vector<Rigidbody*> cars;
};

// Builds the layout as scene objects with the game's components; the boxes
// go under one "Level" root as a level scene would have them. With
// `activeStatics` below the layout's count, the rest go under an inactive
// "OtherLevels" root, as the levels not being played sit in the game scene.
inline GameLevel BuildGameLevel(Scene& scene, const LevelLayout& layout, int activeStatics = -1) {
    GameLevel level;
    GameObject& root = scene.CreateObject("Level");
    GameObject& hidden = scene.CreateObject("OtherLevels");
    hidden.SetActive(false);
    int placed = 0;
    auto place = [&](const LevelBox& b, const char* name, Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateObject(name, parent);
        go.transform().localPosition = b.position;
        go.transform().localRotation = QuatFromEuler(Vec3(0, b.yawDegrees, 0));
        return go;
    };
    place(layout.ground, "Ground", &root.transform()).AddComponent<BoxCollider>().size =
        layout.ground.size;
    for (const LevelBox& b : layout.statics) {
        const bool active = activeStatics < 0 || placed++ < activeStatics;
        GameObject& go = place(b, "Edge", active ? &root.transform() : &hidden.transform());
        go.tag = "Edge";
        go.AddComponent<BoxCollider>().size = b.size;
    }
    for (const LevelBox& b : layout.cars) {
        GameObject& car = place(b, "Car", nullptr);
        auto& rb = car.AddComponent<Rigidbody>();
        rb.mass = 1200.0f;
        rb.SetCenterOfMass(Vec3(0, -0.3f, 0));
        car.AddComponent<BoxCollider>().size = b.size;
        level.cars.push_back(&rb);
    }
    return level;
}

}  // namespace td::bench
