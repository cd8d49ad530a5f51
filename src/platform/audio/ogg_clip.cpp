/*
 * Checks Ogg Vorbis bytes and turns them into clips. ProbeOgg walks the page structure by hand,
 * then lets stb_vorbis read the headers; DecodeOggMono probes again, decodes with a fresh handle
 * and compares the result with the promised length. LoadOggClip does all of this at once, while
 * LazyOggClip only probes and leaves the decoding to a callback. Failures travel up as an empty
 * optional with the reason in `error`, and the two clip makers log it.
 */
#include "platform/audio/ogg_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdint>
#include <limits>

#include "platform/engine/log.h"

namespace td {
namespace {

// The fixed part of a page header. A table of segment lengths follows it, one byte each, and then
// the page body.
constexpr size_t kPageHeader = 27;
constexpr unsigned char kEndOfStream = 0x04;
// Caps the frame count ProbeOgg accepts: at 44100 frames a second that is 158760000.
constexpr std::int64_t kLongestSeconds = 3600;

// Walks the pages from the first byte to the last. Returns the last page's
// granule position (the stream's length in frames) or nothing, with why.
std::optional<std::int64_t> WalkPages(std::span<const unsigned char> b, std::string& error) {
    size_t at = 0;
    std::int64_t granule = -1;
    unsigned char flags = 0;
    while (at < b.size()) {
        // The size test must stay first, since it guards the reads of the header bytes here and
        // below.
        if (b.size() - at < kPageHeader || b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' ||
            b[at + 3] != 'S') {
            error =
                at == 0 ? "not an Ogg file" : "damaged or cut short at byte " + std::to_string(at);
            return std::nullopt;
        }
        flags = b[at + 5];
        std::uint64_t g = 0;
        // The position is stored low byte first, so the loop starts from the highest: 0x44, 0xAC
        // and six zeros give 0xAC44, or 44100. It is built unsigned so that the shifts are well
        // defined.
        for (int i = 7; i >= 0; --i) g = (g << 8) | b[at + 6 + static_cast<size_t>(i)];
        const size_t segments = b[at + 26];
        // The table must lie inside the data before the loop below sums it.
        if (b.size() - at < kPageHeader + segments) {
            error = "cut short at byte " + std::to_string(at);
            return std::nullopt;
        }
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += b[at + kPageHeader + s];
        // A table of 255, 255 and 40 makes a body of 550 bytes, so the next page starts 27 + 3 +
        // 550 = 580 bytes on.
        const size_t next = at + kPageHeader + segments + body;
        if (next > b.size()) {
            error = "cut short in the page at byte " + std::to_string(at);
            return std::nullopt;
        }
        // -1 marks a page on which no packet ends; it keeps the last position.
        if (g != std::numeric_limits<std::uint64_t>::max()) granule = static_cast<std::int64_t>(g);
        at = next;
    }
    if (b.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    // After the loop `flags` holds those of the last page, so an end mark on an earlier page does
    // not count.
    if (!(flags & kEndOfStream)) {
        error = "cut short: the last page does not end the stream";
        return std::nullopt;
    }
    // Still -1 if no page finished a packet.
    if (granule <= 0) {
        error = "holds no samples";
        return std::nullopt;
    }
    return granule;
}

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using Vorbis = std::unique_ptr<stb_vorbis, Closer>;

Vorbis Open(std::span<const unsigned char> bytes, std::string& error) {
    // stb_vorbis takes the length as an int, so this must come before the cast. The decoder reads
    // from `bytes` in place, and they must outlive the handle.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large";
        return nullptr;
    }
    int code = 0;
    Vorbis v(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!v) error = "Vorbis headers do not read (stb_vorbis error " + std::to_string(code) + ")";
    return v;
}

}  // namespace

std::optional<OggInfo> ProbeOgg(std::span<const unsigned char> bytes, std::string& error) {
    const std::optional<std::int64_t> frames = WalkPages(bytes, error);
    if (!frames) return std::nullopt;
    Vorbis v = Open(bytes, error);
    if (!v) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.sample_rate < 1) {
        error = "no channels or no sample rate";
        return std::nullopt;
    }
    // The game's sounds are seconds long; a stream claiming hours has a
    // damaged last page.
    if (*frames > kLongestSeconds * static_cast<std::int64_t>(info.sample_rate)) {
        error = "damaged: claims " + std::to_string(*frames) + " samples";
        return std::nullopt;
    }
    return OggInfo{static_cast<int>(info.sample_rate), info.channels, static_cast<long>(*frames)};
}

std::optional<std::vector<float>> DecodeOggMono(std::span<const unsigned char> bytes,
                                                std::string& error) {
    const std::optional<OggInfo> info = ProbeOgg(bytes, error);
    if (!info) return std::nullopt;
    Vorbis v = Open(bytes, error);
    if (!v) return std::nullopt;
    std::vector<float> mono;
    mono.reserve(static_cast<size_t>(info->frames));
    for (;;) {
        int channels = 0;
        float** out = nullptr;
        const int n = stb_vorbis_get_frame_float(v.get(), &channels, &out);
        // Zero can mean the end of the stream or data that cannot be decoded further; the length
        // check after the loop tells the two apart.
        if (n <= 0) break;
        // Averaging keeps the mix within the range of its channels: 0.8 and 0.4 give 0.6.
        const float k = 1.0f / static_cast<float>(channels);
        for (int i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) sum += out[c][i];
            mono.push_back(sum * k);
        }
    }
    // The last page's position says where the stream ends; a stream that
    // stops well short of it is damaged inside.
    const auto expected = static_cast<size_t>(info->frames);
    // Allows a tenth of a second to be missing: of 44100 expected at 44100 Hz, 39690 pass and
    // 39689 do not. Adding on the left avoids an unsigned subtraction that could wrap.
    if (mono.size() + static_cast<size_t>(info->sampleRate / 10) < expected) {
        error = "damaged: decoded " + std::to_string(mono.size()) + " of " +
                std::to_string(expected) + " samples";
        return std::nullopt;
    }
    // Pads a small shortfall with silence or trims any surplus, so the sample count matches the
    // length LazyOggClip gave its clip.
    mono.resize(expected, 0.0f);
    return mono;
}

std::optional<AudioClip> LoadOggClip(std::string name, std::span<const unsigned char> bytes) {
    std::string error;
    std::optional<OggInfo> info = ProbeOgg(bytes, error);
    std::optional<std::vector<float>> samples;
    if (info) samples = DecodeOggMono(bytes, error);
    if (!samples) {
        Debug::LogError("audio clip \"" + name + "\": " + error);
        return std::nullopt;
    }
    return AudioClip(std::move(name), info->sampleRate, std::move(*samples));
}

std::optional<AudioClip> LazyOggClip(std::string name, std::span<const unsigned char> bytes) {
    std::string error;
    const std::optional<OggInfo> info = ProbeOgg(bytes, error);
    if (!info) {
        Debug::LogError("audio clip \"" + name + "\": " + error);
        return std::nullopt;
    }
    // Known before anything is decoded, so a source can already run by length: 66150 frames at
    // 44100 Hz are 1.5 seconds.
    const float length = static_cast<float>(info->frames) / static_cast<float>(info->sampleRate);
    // Captures only the pointer and size of the data. An empty result still counts as done in
    // AudioClip, so decoding is not tried again.
    return AudioClip(std::move(name), info->sampleRate, length, [bytes] {
        std::string ignored;  // judged whole above; a failure here leaves the clip silent
        return DecodeOggMono(bytes, ignored).value_or(std::vector<float>{});
    });
}

}  // namespace td
