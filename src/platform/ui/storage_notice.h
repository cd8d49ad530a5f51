#pragma once
// StorageNotice: tells the player once, across the top of the screen, that
// their progress is not being kept and why (a read-only save, one from a newer
// version). It stays a few seconds of real time, so a paused game does not
// hold it, on a canvas of its own above every other; it lives among the
// survivors, so a scene load does not cut it short, catches no pointer, and
// then removes itself.

#include <string_view>

#include "platform/engine/component.h"

namespace td {

class StorageNotice : public Component {
  public:
    static constexpr float kShowSeconds = 8.0f;
    static constexpr int kSortingOrder = 1000;

    // Puts `message` on screen in the current engine; nothing (null) when the
    // message is empty.
    static StorageNotice* Show(std::string_view message);

    float secondsLeft = kShowSeconds;

    void Update() override;
};

}  // namespace td
