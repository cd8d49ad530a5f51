#pragma once
// The rules that pick what a play shows from the saved selection: which
// level and car (a saved number the scene has no entry for falls back to the
// first), and which scenery theme each level shows.

namespace td {

// `saved` when it is a number 1..count, else 1.
int ValidSelection(int saved, int count);

enum class SceneryTheme { None, airPortTheme1, airPortTheme2, desertTheme1, desertTheme2 };

// The theme object level `level` shows; None for levels 1 and 26 to 30 and
// for numbers outside 1..30.
SceneryTheme ThemeOfLevel(int level);

// The level whose target hint (hit limit, flags) stops the game once the
// controls appear.
enum class TargetHint { None, HitTarget, CollectTarget };
TargetHint HintOfLevel(int level);

}  // namespace td
