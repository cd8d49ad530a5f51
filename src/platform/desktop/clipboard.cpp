/*
 * Passes text to SDL's clipboard and turns its zero-on-success result into true, logging SDL's
 * error otherwise.
 */
#include "platform/desktop/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/engine/log.h"

namespace td {

bool CopyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Debug::LogWarning(std::string("clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace td
