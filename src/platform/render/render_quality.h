#pragma once
// The renderer's quality levels and what each turns on, and the choice of a
// level from the frame times of the first seconds of play.

#include <array>
#include <optional>
#include <string_view>

namespace td {

enum class RenderQuality { Low, Medium, High };

enum class AntiAlias { None, Fxaa, Msaa };

struct QualityProfile {
    int shadowMapSize = 0;       // texels a side; 0: blob shadows only
    int shadowTaps = 1;          // bilinear shadow compares per pixel (PCF)
    float shadowRadius = 40.0f;  // metres of ground the shadow map covers around the view
    AntiAlias antiAlias = AntiAlias::None;  // Msaa falls back to Fxaa where it cannot be had
    int msaaSamples = 0;
    bool groundDetail = false;  // procedural asphalt, concrete and sand textures
    float smokeShare = 1.0f;    // of the puffs a sliding wheel makes
    bool sparks = false;
    // Paint, glass, trim and lamps mirror the sky and take the sun's highlight.
    bool clearCoat = true;
    // The smallest object drawn lit, its bounding sphere's width as a share
    // of the view's height: software GL pays for every little far piece as
    // if it were large, so the lower levels leave out what is only a few
    // pixels across.
    float smallestDrawn = 0.0f;
    // Under this share of the view's height, a round shape or a library mesh
    // with a coarse stand-in (far tyre walls and wheels) is drawn with fewer
    // facets: software GL shades every vertex on one thread, seen or not,
    // and the finer facets show only up close.
    float coarseBelow = 0.0f;
    // The ground drawn before the rest of the scene and flushed, so software
    // GL rasterises its costly pixels (shadow lookups, detail) while the rest
    // is set up. Where the ground is cheap, drawing it last, behind what
    // hides it, saves more.
    bool groundFirst = false;
};

const QualityProfile& ProfileFor(RenderQuality quality);

// "low", "medium", "high": the names of the command line and the saved game.
std::string_view QualityName(RenderQuality quality);
std::optional<RenderQuality> ParseQuality(std::string_view name);

// Watches the frame times of the first frames drawn at "high" and settles on
// the level this machine holds at 60 frames a second: the first frames (the
// scene settling, caches warming) are skipped, then the median of the next
// ones decides.
class QualityChooser {
  public:
    static constexpr int kSkippedFrames = 20;
    static constexpr int kMeasuredFrames = 60;
    // Median work per frame at "high" up to which each level is chosen; on
    // software GL "medium" costs about three quarters of "high", "low" under
    // half, so each holds 16.7 ms with some room.
    static constexpr double kHighUpToMs = 15.0;
    static constexpr double kMediumUpToMs = 21.0;

    // One frame's work in milliseconds; the level once enough were seen.
    std::optional<RenderQuality> Feed(double frameMs);
    bool decided() const { return decided_; }

    // The level for a median frame time at "high".
    static RenderQuality ForMedian(double medianMs);

  private:
    std::array<double, kMeasuredFrames> samples_{};
    int seen_ = 0;
    bool decided_ = false;
};

}  // namespace td
