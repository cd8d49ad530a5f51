#pragma once
// The bounds of a scenario file. Every number a line gives is checked against
// them when the file is read, so a typo never wraps round or runs for ever;
// the time limits stop a file whose commands, each within bounds, add up to
// more than anybody meant to wait.

namespace td::scenario {

// Real time of one simulated frame.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Seconds one command may take (`wait`, `hold`, an `until` timeout) and the
// frames of `frames`: an hour of simulated play.
inline constexpr double kMaxCommandSeconds = 3600.0;
inline constexpr int kMaxFrames = 216000;

// Simulated time a whole file may run (frames × 1/60 s, whatever the time
// scale), unless it sets its own with `time limit SECONDS`, up to the maximum.
inline constexpr double kDefaultTimeLimit = 600.0;
inline constexpr double kMaxTimeLimit = 3600.0;

// Wall-clock time a file may take before it is stopped between two frames,
// however few it has run (a frame that never returns is killed a tenth later:
// runner.cpp).
inline constexpr double kDefaultWallLimit = 300.0;

// `not` inside `not` inside ...: conditions nest at most this deep.
inline constexpr int kMaxConditionDepth = 32;

// `clock advance HOURS`: a century either way; the clock stays in years 1..9999.
inline constexpr double kMaxClockHours = 876600.0;

}  // namespace td::scenario
