// The game's music and effects as built into the program: every file reads,
// has the length its notes give, and sounds; the loops join without a
// click; the one-shots start and end in silence.

#include "menu/settings/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

namespace td {
namespace {

struct Sound {
    std::string_view name;
    bool loop;
    float seconds;  // a loop's exact length; a one-shot's at least
};

constexpr Sound kSounds[] = {
    {sounds::kMenuIntro, true, 16.0f},
    {sounds::kMenuTheme, true, 32.0f},
    {sounds::kDrivingLoop, true, 64 * 60.0f / 140.0f},
    {sounds::kFinishSting, false, 2.5f},
    {sounds::kResultJingle, false, 4.0f},
    {sounds::kStarChime, false, 0.3f},
    {sounds::kFlagChime, false, 0.3f},
    {sounds::kPurchase, false, 0.3f},
    {sounds::kPlayStart, false, 0.3f},
    {sounds::kButtonTap, false, 0.05f},
};

class GameSounds : public ::testing::TestWithParam<Sound> {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        AudioClips::Get().LoadBuiltIn();
        clip = AudioClips::Get().Find(GetParam().name);
        ASSERT_NE(clip, nullptr) << GetParam().name;
        clip->RequestSamples();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!clip->hasSamples() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(clip->hasSamples());
    }
    const std::vector<float>& s() const { return clip->samples(); }
    const AudioClip* clip = nullptr;
};

TEST_P(GameSounds, ReadWithTheirLengthAndSound) {
    EXPECT_TRUE(clip->decodesLater()) << "decoded when first played, not at start";
    EXPECT_EQ(clip->sampleRate(), 22050);
    if (GetParam().loop)
        EXPECT_EQ(s().size(), static_cast<size_t>(std::lround(GetParam().seconds * 22050)));
    else
        EXPECT_GE(clip->length(), GetParam().seconds);
    double energy = 0.0;
    float peak = 0.0f;
    for (float v : s()) {
        ASSERT_TRUE(std::isfinite(v));
        energy += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s().size())), 0.02);
    EXPECT_LE(peak, 1.0f);
}

// The step from one sample to the next across the seam (the last sample to
// the first) against the steps inside the clip: a click is a step as large
// as the music's largest. A loop rendered and simply cut at its length (its
// tail not folded back onto its start) steps 1.15 times the 99th percentile
// at the menu theme's seam; the folded loops step at most 0.2 times it.
TEST_P(GameSounds, LoopsJoinWithoutAClickAndOneShotsStartAndEndQuiet) {
    const std::vector<float>& v = s();
    const size_t n = v.size();
    if (!GetParam().loop) {
        EXPECT_LT(std::fabs(v.front()), 0.02f);
        EXPECT_LT(std::fabs(v.back()), 0.01f);
        return;
    }
    std::vector<float> steps(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(v[i + 1] - v[i]);
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::fabs(v.front() - v.back());
    EXPECT_LE(seam, 0.5f * typical) << "seam step " << seam << ", 99th percentile " << typical;
    // Around the seam the signal goes on as before: the steps of the 64
    // samples either side are no larger than the clip's.
    float around = 0.0f;
    for (size_t k = 1; k < 64; ++k) {
        around = std::max(around, std::fabs(v[n - k] - v[n - k - 1]));
        around = std::max(around, std::fabs(v[k] - v[k - 1]));
    }
    EXPECT_LE(around, steps.back());
    // And so does the loudness: the 20 ms before and after the seam.
    auto rms = [&v](size_t from, size_t count) {
        double e = 0.0;
        for (size_t i = from; i < from + count; ++i) e += static_cast<double>(v[i]) * v[i];
        return std::sqrt(e / static_cast<double>(count));
    };
    const size_t window = 441;
    const double before = rms(n - window, window);
    const double after = rms(0, window);
    EXPECT_LT(std::fabs(before - after), 0.5 * std::max(before, after) + 0.01)
        << "before " << before << ", after " << after;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameSounds, ::testing::ValuesIn(kSounds));

}  // namespace
}  // namespace td
