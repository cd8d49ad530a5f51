#pragma once
// Camera: the view the renderer draws from. Several cameras may live in a
// scene (the follow camera, a menu camera); the enabled one with the highest
// depth is the one on screen.

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // higher draws on top: the main camera

    // The active-and-enabled camera with the highest depth; on equal depth the
    // one created first. Null when no camera is live.
    static Camera* main();

    // View and projection for a viewport of the given aspect (width / height):
    // the camera's right() is screen right, up() screen up, and it looks
    // along forward(). Left-handed, so a triangle wound counter-clockwise
    // about its outward normal shows clockwise from outside.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

  private:
    LiveList<Camera>::Link live_{this};
};

}  // namespace td
