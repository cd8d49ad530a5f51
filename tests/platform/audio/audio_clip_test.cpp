/*
 * Checks the library of built-in generated clips. One parameterised test loads the library and
 * goes through a table of names and lengths, looking at every sample of each clip. The other tests
 * cover the seam of two looping sounds and the promise that loading again neither adds clips nor
 * moves them. The library is shared by all of them, so each loads it before looking anything up.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/synth.h"

namespace td {
namespace {

struct GeneratedClip {
    std::string_view name;
    float seconds;
};

constexpr GeneratedClip kGenerated[] = {
    {AudioClips::kEngineLoop, 1.0f}, {AudioClips::kTyreScreech, 1.0f},
    {AudioClips::kImpact, 0.35f},    {AudioClips::kButtonClick, 0.06f},
    {AudioClips::kMenuMusic, 8.0f},  {AudioClips::kGameMusic, 6.4f},
};

class GeneratedClips : public ::testing::TestWithParam<GeneratedClip> {
  protected:
    // Runs once before the first case, since the lookups below need a filled library.
    static void SetUpTestSuite() { AudioClips::Get().LoadBuiltIn(); }
};

TEST_P(GeneratedClips, HaveTheirLengthAndCleanAudibleSamples) {
    const AudioClip* clip = AudioClips::Get().Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), GetParam().seconds, 1e-3f);
    EXPECT_EQ(clip->sampleRate(), synth::kSampleRate);
    ASSERT_TRUE(clip->hasSamples());
    float peak = 0.0f;
    for (float s : clip->samples()) {
        // This has to be checked on its own: std::max keeps the old peak when compared with a NaN,
        // so a bad sample would otherwise go unnoticed.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);  // not silence
}

INSTANTIATE_TEST_SUITE_P(Synth, GeneratedClips, ::testing::ValuesIn(kGenerated));

TEST(GeneratedLoops, JoinWithoutAJump) {
    // The last sample leads into the first: the step across the seam is no
    // bigger than the steepest step inside the loop.
    for (std::string_view name : {AudioClips::kEngineLoop, AudioClips::kTyreScreech}) {
        // Loaded here too, so that the test also works when it is run alone.
        AudioClips::Get().LoadBuiltIn();
        const auto& s = AudioClips::Get().Find(name)->samples();
        float steepest = 0.0f;
        for (size_t i = 1; i < s.size(); ++i)
            steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), steepest) << name;
    }
}

TEST(AudioClipsLibrary, GeneratesOnceAndKeepsClipAddresses) {
    AudioClips::Get().LoadBuiltIn();
    // The address is kept across the second load because sources hold plain pointers to clips.
    const AudioClip* engine = AudioClips::Get().Find(AudioClips::kEngineLoop);
    const int count = AudioClips::Get().count();
    AudioClips::Get().LoadBuiltIn();
    EXPECT_EQ(AudioClips::Get().count(), count);
    EXPECT_EQ(AudioClips::Get().Find(AudioClips::kEngineLoop), engine);
    EXPECT_EQ(AudioClips::Get().Find("NoSuchClip"), nullptr);
}

}  // namespace
}  // namespace td
