#pragma once
// Application: settings of the running game as a whole, per engine. The
// target frame rate is what the game asks for (-1: the platform's own).

namespace td {

class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace td
