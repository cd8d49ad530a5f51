/*
 * Fills float buffers with waveforms worked out sample by sample and wraps them as named clips.
 * Each maker sizes its buffer with Silence, writes or mixes tones into it, then lets Normalise set
 * the peak, so sums on the way may exceed 1. The music makers first turn a chord table into notes
 * with Arpeggio and Bass, and AddNotes adds both parts into one buffer. Noise sources are locals
 * with fixed seeds, so the order of calls doesn't change a clip.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace td::synth {
namespace {

constexpr double kTau = 6.283185307179586;

// Deterministic white noise in -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 up to just under 2, hence the shift down by 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f);
}

double Time(size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// Keeps a clip inside -1..1 with headroom, whatever was mixed into it.
void Normalise(std::vector<float>& s, float peak) {
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    // An all-zero or empty clip has no peak, and scaling by peak / 0 would turn its zeros into
    // NaN.
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& v : s) v *= k;
}

double Triangle(double phase) {  // phase in cycles
    const double f = phase - std::floor(phase);
    return 4.0 * std::fabs(f - 0.5) - 1.0;
}

double Square(double phase, double duty = 0.5) {
    const double f = phase - std::floor(phase);
    return f < duty ? 1.0 : -1.0;
}

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A note of a music loop: starts at `start` seconds, lasts `length`.
struct Note {
    double start;
    double length;
    int midi;
    float level;
};

// Notes with a short attack and an exponential fall, so each one is plucked.
void AddNotes(std::vector<float>& out, const std::vector<Note>& notes, bool square) {
    for (const Note& n : notes) {
        const double hz = MidiToHz(n.midi);
        const size_t first = static_cast<size_t>(n.start * kSampleRate);
        const size_t count = static_cast<size_t>(n.length * kSampleRate);
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            const double t = Time(k);
            // A 5 ms rise, the decay, and a 10 ms fade to the note's end. The rise hides the jump
            // of a wave that starts at full level; k < count keeps t below n.length, so the fade
            // stays positive.
            const double env = std::min(1.0, t / 0.005) * std::exp(-t * 5.0) *
                               std::min(1.0, (n.length - t) / 0.01);
            const double phase = hz * t;
            const double wave = square ? Square(phase, 0.25) : Triangle(phase);
            out[first + k] += static_cast<float>(wave * env * n.level);
        }
    }
}

std::vector<Note> Arpeggio(const std::vector<std::array<int, 3>>& chords, double beat,
                           int notesPerChord, float level) {
    std::vector<Note> notes;
    double t = 0.0;
    for (const auto& chord : chords)
        for (int i = 0; i < notesPerChord; ++i) {
            // Goes up an octave after every third note: {60, 64, 67} with eight notes gives 60,
            // 64, 67, 72, 76, 79, 84, 88.
            notes.push_back({t, beat, chord[static_cast<size_t>(i) % 3] + (i / 3) * 12, level});
            t += beat;
        }
    return notes;
}

std::vector<Note> Bass(const std::vector<std::array<int, 3>>& chords, double chordSeconds,
                       double beat, float level) {
    std::vector<Note> notes;
    // Chord roots two octaves down. The 1e-9 absorbs rounding in the summed t, so 1.6 s at 0.4 s
    // holds its fourth beat.
    for (size_t c = 0; c < chords.size(); ++c)
        for (double t = 0.0; t + beat <= chordSeconds + 1e-9; t += beat)
            notes.push_back({c * chordSeconds + t, beat, chords[c][0] - 24, level});
    return notes;
}

}  // namespace

AudioClip MakeEngineLoop() {
    // 55 Hz firing (a four-cylinder near idle) with harmonics and a little
    // combustion noise, gated by the firing pulse; 1 s holds whole cycles.
    std::vector<float> s = Silence(1.0);
    Noise noise(1);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double firing = 55.0 * t;
        // Cubing narrows the raised cosine to a peak: 1 at each firing, 0.125 a quarter cycle
        // later, 0 half way. The tone's gain follows it between 0.55 and 1.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTau * firing), 3.0);
        const double tone = 0.6 * std::sin(kTau * firing) + 0.3 * std::sin(kTau * 2.0 * firing) +
                            0.15 * Square(firing * 0.5) + 0.1 * std::sin(kTau * 4.0 * firing);
        s[i] = static_cast<float>(tone * (0.55 + 0.45 * pulse) + 0.12 * noise.Next() * pulse);
    }
    Normalise(s, 0.8f);
    return AudioClip(std::string(AudioClips::kEngineLoop), kSampleRate, std::move(s));
}

AudioClip MakeTyreScreech() {
    // A squeal near 1.4 kHz wobbling 6 times a second, over hiss.
    std::vector<float> s = Silence(1.0);
    Noise noise(2);
    double phase = 0.0;
    float smooth = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // The phase is summed because the frequency moves; multiplying a changing frequency by t
        // would bend the pitch wrongly. The six wobbles cancel out over the second, leaving 1400
        // whole cycles, so the tone joins at the loop.
        phase += (1400.0 + 90.0 * std::sin(kTau * 6.0 * t)) / kSampleRate;
        smooth = 0.7f * smooth + 0.3f * noise.Next();
        s[i] = static_cast<float>(0.55 * std::sin(kTau * phase) +
                                  0.25 * std::sin(kTau * 2.0 * phase) + 0.35 * smooth);
    }
    Normalise(s, 0.7f);
    return AudioClip(std::string(AudioClips::kTyreScreech), kSampleRate, std::move(s));
}

AudioClip MakeImpact() {
    // A falling low sine under a burst of noise, gone in a third of a second.
    std::vector<float> s = Silence(0.35);
    Noise noise(3);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        phase += (90.0 * std::exp(-t * 6.0) + 40.0) / kSampleRate;
        const double body = std::sin(kTau * phase) * std::exp(-t * 12.0);
        // The noise decays faster than the body, so it colours only the attack.
        const double crack = noise.Next() * std::exp(-t * 40.0);
        s[i] = static_cast<float>(0.9 * body + 0.5 * crack);
    }
    Normalise(s, 0.9f);
    return AudioClip(std::string(AudioClips::kImpact), kSampleRate, std::move(s));
}

AudioClip MakeButtonClick() {
    std::vector<float> s = Silence(0.06);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] = static_cast<float>(std::sin(kTau * 1800.0 * t) * std::exp(-t * 90.0) +
                                  0.3 * std::sin(kTau * 3600.0 * t) * std::exp(-t * 150.0));
    }
    Normalise(s, 0.6f);
    return AudioClip(std::string(AudioClips::kButtonClick), kSampleRate, std::move(s));
}

AudioClip MakeMenuMusic() {
    // Four chords of two seconds, relaxed: C, Am, F, G; triangle arpeggio.
    const std::vector<std::array<int, 3>> chords{
        {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // The buffer has to match both parts: 4 chords of 8 notes at 0.25 s, and 4 bass chords of 2 s,
    // each fill 8 s.
    std::vector<float> s = Silence(8.0);
    AddNotes(s, Arpeggio(chords, 0.25, 8, 0.5f), false);
    AddNotes(s, Bass(chords, 2.0, 0.5, 0.6f), false);
    Normalise(s, 0.7f);
    return AudioClip(std::string(AudioClips::kMenuMusic), kSampleRate, std::move(s));
}

AudioClip MakeGameMusic() {
    // Faster and brighter for the race: Am, F, C, G at 150 bpm, pulse lead.
    const std::vector<std::array<int, 3>> chords{
        {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    std::vector<float> s = Silence(6.4);
    // Eight notes of 0.2 s make 1.6 s, the chord length Bass gets below; change one alone and the
    // parts drift apart.
    AddNotes(s, Arpeggio(chords, 0.2, 8, 0.35f), true);
    AddNotes(s, Bass(chords, 1.6, 0.4, 0.7f), false);
    Normalise(s, 0.7f);
    return AudioClip(std::string(AudioClips::kGameMusic), kSampleRate, std::move(s));
}

std::vector<AudioClip> MakeGameClips() {
    std::vector<AudioClip> clips;
    clips.push_back(MakeEngineLoop());
    clips.push_back(MakeTyreScreech());
    clips.push_back(MakeImpact());
    clips.push_back(MakeButtonClick());
    clips.push_back(MakeMenuMusic());
    clips.push_back(MakeGameMusic());
    return clips;
}

}  // namespace td::synth
