// Ogg Vorbis clips: a whole file decodes to mono samples of the length its
// last page gives; a file that is not Ogg, cut short or damaged is refused
// with a logged error, never a crash; a clip that decodes later gets the
// same samples off the main thread.

#include "platform/audio/ogg_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// Reads a file from data/audio under TD_SOURCE_DIR, or under the working directory when that is
// unset. A file that cannot be opened gives an empty vector, which the fixture reports.
std::vector<unsigned char> ReadShipped(const std::string& name) {
    const char* dir = std::getenv("TD_SOURCE_DIR");
    const fs::path path = fs::path(dir ? dir : ".") / "data" / "audio" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OggClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        bytes = ReadShipped("FlagChime.ogg");
        // A failure here skips the test body. The size also matters to the edits below, which cut
        // to fixed lengths and index from the end without checking for a short file.
        ASSERT_GT(bytes.size(), 1000u) << "data/audio/FlagChime.ogg (TD_SOURCE_DIR)";
    }
    std::vector<unsigned char> bytes;
};

TEST_F(OggClipTest, AShippedFileDecodesToMonoOfItsFullLength) {
    std::string error;
    const std::optional<OggInfo> info = ProbeOgg(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    const std::optional<AudioClip> clip = LoadOggClip("Flag", bytes);
    ASSERT_TRUE(clip);
    // The length read by the probe and the number of samples really decoded must agree exactly.
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(info->frames));
    EXPECT_NEAR(clip->length(), static_cast<float>(info->frames) / 22050.0f, 1e-6f);
    float peak = 0.0f;
    for (float s : clip->samples()) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_TRUE(Debug::Lines().empty());
}

// A way to spoil a good file. The function takes the bytes by value, so each case edits its own
// copy.
struct BadFile {
    const char* what;
    std::vector<unsigned char> (*make)(std::vector<unsigned char>);
};

const BadFile kBadFiles[] = {
    {"empty", [](std::vector<unsigned char>) { return std::vector<unsigned char>{}; }},
    {"text",
     [](std::vector<unsigned char>) {
         const std::string t = "not a sound at all, just some words in a file";
         return std::vector<unsigned char>(t.begin(), t.end());
     }},
    {"first 20 bytes",
     [](std::vector<unsigned char> b) {
         b.resize(20);
         return b;
     }},
    {"first page only",
     [](std::vector<unsigned char> b) {
         // 58 bytes are exactly the first page: a 27-byte page header, one segment size and the
         // 30-byte Vorbis identification header. The file ends cleanly on a page border but holds
         // no audio.
         b.resize(58);
         return b;
     }},
    {"first half",
     [](std::vector<unsigned char> b) {
         b.resize(b.size() / 2);
         return b;
     }},
    {"last byte missing",
     [](std::vector<unsigned char> b) {
         // The last page then promises one byte more than the file has.
         b.pop_back();
         return b;
     }},
    {"garbage after the end",
     [](std::vector<unsigned char> b) {
         // 28 bytes are enough for a page header, but they do not begin with the "OggS" mark.
         b.insert(b.end(), {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                            15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28});
         return b;
     }},
    {"a last page claiming a length of 2^62 samples",
     [](std::vector<unsigned char> b) {
         // Searches backwards for the mark that opens the last page, starting at the last place
         // where four bytes still fit.
         size_t last = b.size() - 4;
         while (last > 0 &&
                !(b[last] == 'O' && b[last + 1] == 'g' && b[last + 2] == 'g' && b[last + 3] == 'S'))
             --last;
         // The page's sample position is eight bytes, lowest first, at offset 6. Setting only the
         // top byte to 0x40 sets bit 62, hence 2^62. A decoder that reserved memory by this number
         // would fail.
         for (int i = 0; i < 8; ++i) b[last + 6 + static_cast<size_t>(i)] = i == 7 ? 0x40 : 0;
         return b;
     }},
    {"pages of another stream's header",
     [](std::vector<unsigned char> b) {
         // Overwrites 12 bytes from the start of the first packet: its type, the word "vorbis",
         // the version and the channel count. The page around them keeps its layout.
         for (size_t i = 28; i < 40 && i < b.size(); ++i) b[i] = 0x55;  // the Vorbis id header
         return b;
     }},
};

class BadOggFile : public OggClipTest, public ::testing::WithParamInterface<BadFile> {};

// All three entry points must refuse the file. The one that decodes later refuses it as well, so a
// bad file is reported when the clip is made and not when it is first played.
TEST_P(BadOggFile, IsRefusedWithALoggedErrorNamingTheClip) {
    const std::vector<unsigned char> bad = GetParam().make(bytes);
    std::string error;
    EXPECT_FALSE(DecodeOggMono(bad, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LoadOggClip("Broken", bad));
    EXPECT_FALSE(LazyOggClip("Broken", bad));
    EXPECT_TRUE(Debug::Contains("audio clip \"Broken\": ")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, BadOggFile, ::testing::ValuesIn(kBadFiles));

TEST_F(OggClipTest, DamagedAudioInsideAWholeFileNeverCrashes) {
    // Pages in place but their audio scrambled: decoding may give noise or
    // fail; either way it ends, with samples that are numbers.
    for (size_t stride : {7u, 13u, 101u}) {
        std::vector<unsigned char> damaged = bytes;
        // Starting at 4000 leaves the beginning of the file untouched, and XOR with a nonzero
        // value changes every byte it hits. The strides vary how dense the damage is.
        for (size_t i = 4000; i < damaged.size(); i += stride) damaged[i] ^= 0x5a;
        std::string error;
        if (const auto samples = DecodeOggMono(damaged, error)) {
            for (float s : *samples) ASSERT_TRUE(std::isfinite(s));
        }
    }
}

TEST_F(OggClipTest, ALaterClipDecodesOffTheCallingThreadToTheSameSamples) {
    const std::optional<AudioClip> now = LoadOggClip("Now", bytes);
    const std::optional<AudioClip> later = LazyOggClip("Later", bytes);
    ASSERT_TRUE(now && later);
    EXPECT_TRUE(later->decodesLater());
    EXPECT_FALSE(later->hasSamples());
    // The length is known before anything is decoded, so it can be relied on while the samples are
    // still missing.
    EXPECT_EQ(later->length(), now->length());
    later->RequestSamples();
    later->RequestSamples();  // once is enough; a second request changes nothing
    // The time limit turns a decode that never finishes into a failed check instead of a hanging
    // test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!later->hasSamples() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(later->hasSamples());
    EXPECT_EQ(later->samples(), now->samples());
}

}  // namespace
}  // namespace td
