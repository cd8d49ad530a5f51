/*
 * Builds an engine before each test and destroys it afterwards, with helpers that reach the active
 * scene, run frames and attach journal-writing components.
 */
#pragma once
// A fresh engine per test, quiet log, empty journal.

#include <gtest/gtest.h>

#include <memory>

#include "hook_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace td::testing {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        // The journal is a static that outlives every test, so entries left by an earlier teardown
        // must go before the new engine starts.
        Journal().clear();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override { engine.reset(); }

    Scene& scene() { return engine->scenes().activeScene(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->RunFrame(dt);
    }
    HookRecorder& Recorder(GameObject& go, std::string label, bool frames = false) {
        return go.AddComponent<HookRecorder>(std::move(label), frames);
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace td::testing
