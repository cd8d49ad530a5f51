#pragma once
// Test components that write every hook they receive into one shared journal,
// so a test can compare the order of events across objects.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace td::testing {

std::vector<std::string>& Journal();
// Entries of the journal that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

class HookRecorder : public Component {
  public:
    HookRecorder() = default;
    explicit HookRecorder(std::string name, bool frames = false)
        : label(std::move(name)), recordFrames(frames) {}

    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    bool recordFrames = false;  // Update / FixedUpdate / LateUpdate in the journal

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (recordFrames) Note("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (recordFrames) Note("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

}  // namespace td::testing
