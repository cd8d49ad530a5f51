#pragma once
// The page the menu scene opens on, asked for by the scenes that load it:
// the result page's Continue sets fromLevelComplete so that the menu opens on
// level selection. Kept here, below level play and the menu, so the one
// that asks and the one that answers need not know each other.

namespace td {

struct MenuOpening {
    // Set by the result page's Continue; never cleared while the game runs.
    static inline bool fromLevelComplete = false;
    // A page asked for from outside the game's own flow (the desktop's
    // --menu, for a look at one page): the menu's page index, shown at once
    // on the next opening and then forgotten; -1 none.
    static inline int requestedPage = -1;
};

}  // namespace td
