/*
 * Keeps the requested display mode in a per-engine service, which reads and writes look up afresh
 * on each call.
 */
#include "platform/engine/screen.h"

#include "platform/engine/engine.h"

namespace td {
namespace {

struct ScreenState {
    bool fullScreen = false;
    int modeChanges = 0;
};

}  // namespace

bool Screen::fullScreen() {
    const ScreenState* s = Engine::CurrentService<ScreenState>();
    return s && s->fullScreen;
}

void Screen::SetFullScreen(bool fullScreen) {
    ScreenState* s = Engine::CurrentService<ScreenState>();
    // A request for the mode already set stops here, so it does not count as a change.
    if (!s || s->fullScreen == fullScreen) return;
    s->fullScreen = fullScreen;
    s->modeChanges += 1;
}

int Screen::modeChanges() {
    const ScreenState* s = Engine::CurrentService<ScreenState>();
    return s ? s->modeChanges : 0;
}

}  // namespace td
