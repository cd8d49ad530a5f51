/*
 * Keeps the requested frame rate in the current engine's ApplicationState; when that is null,
 * reads give -1 and writes are dropped, and rates of 0 or less are stored as -1.
 */
#include "platform/engine/application.h"

#include "platform/engine/engine.h"

namespace td {
namespace {

struct ApplicationState {
    int targetFrameRate = -1;
};

}  // namespace

int Application::targetFrameRate() {
    const ApplicationState* s = Engine::CurrentService<ApplicationState>();
    return s ? s->targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (ApplicationState* s = Engine::CurrentService<ApplicationState>())
        s->targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

}  // namespace td
