#pragma once
// The desktop's clipboard, for sharing: the game copies a text and a link
// the player can paste anywhere. Needs the window's video system running.

#include <string>

namespace td {

// False (logged) when the clipboard could not be written.
bool CopyToClipboard(const std::string& text);

}  // namespace td
