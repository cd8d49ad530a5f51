#include "platform/render/desktop.h"

#include "platform/engine/log.h"

namespace td {

int RunDesktop(const DesktopOptions&) {
    Debug::LogError("the desktop window is not available in this build yet");
    return 1;
}

}  // namespace td
