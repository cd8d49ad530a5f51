/*
 * Computes a square RGBA image on the CPU, one pattern per channel, and hands it to GL as a
 * texture. BuildGroundDetail gives each pattern the texel's position twice: as u and v from 0 to
 * just under 1 for the smooth noise, and as integers for the sharp grain, which hashes them. The
 * seeds are fixed, so a given size yields the same image on each run. Only the upload needs a GL
 * context.
 */
#include "platform/render/ground_textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace td {
namespace {

// Unsigned arithmetic wraps by definition, so large products are fine. The shifts fold high bits
// into the low ones, which are those Unit reads.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 24 bits, as many as a float holds exactly; the result runs from 0 to 1 with both ends
// included.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Value noise on a lattice of `cells` per tile that wraps, so the texture
// tiles without a seam.
float Noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // % keeps the sign in C++, hence the second step: with 16 cells, 16 becomes 0 and -1
        // becomes 15. The last cell thus blends into the first.
        return Unit(Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed));
    };
    // The smooth curve has zero slope at both ends, so no crease shows along the lattice lines:
    // 0.25 becomes about 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float Fractal(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and halves the weight. Cells stay whole numbers, so every
        // octave still wraps.
        sum += Noise(u, v, cells << o, seed + static_cast<std::uint32_t>(o)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Brings the sum back to 0..1: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875. At least one
    // octave is needed, or this divides by zero.
    return sum / total;
}

std::uint8_t Byte(float v) {
    // Clamped first, as converting an out-of-range float to a byte is undefined; the added 0.5
    // rounds to nearest.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Asphalt(float u, float v, int x, int y) {
    // Stones: a sharp speckle over a soft binder tone.
    const float stones = Unit(Hash(x, y, 11u));
    const float binder = Fractal(u, v, 16, 3, 21u);
    float g = 0.5f + (binder - 0.5f) * 0.5f;
    // The brightest 18% of hashes lighten on a ramp, so 0.91 adds 0.11 and 1 adds 0.22; the lowest
    // 6% darken by a fixed step.
    if (stones > 0.82f) g += 0.22f * (stones - 0.82f) / 0.18f;
    if (stones < 0.06f) g -= 0.18f;
    return g;
}

float Concrete(float u, float v, int x, int y) {
    constexpr int kSlabs = 4;
    const float su = u * kSlabs, sv = v * kSlabs;
    // Column and row run 0..3, and 7 exceeds the largest column, so the sixteen slabs get distinct
    // numbers, from 0 to 24.
    const int slab = static_cast<int>(su) + 7 * static_cast<int>(sv);
    const float tone = 0.46f + 0.1f * Unit(Hash(slab, 3, 31u));
    const float fu = su - std::floor(su), fv = sv - std::floor(sv);
    // Distance to the nearest slab edge, in slabs. At 1024 texels a slab spans 256, and the 0.006
    // limit below makes a joint three texels wide.
    const float joint = std::min(std::min(fu, 1.0f - fu), std::min(fv, 1.0f - fv));
    float g =
        tone + (Fractal(u, v, 32, 3, 41u) - 0.5f) * 0.16f + (Unit(Hash(x, y, 51u)) - 0.5f) * 0.06f;
    if (joint < 0.006f) g -= 0.22f;
    return g;
}

float Sand(float u, float v, int x, int y) {
    const float warp = Fractal(u, v, 4, 2, 61u);
    // 22 whole waves fit in a tile and the warp itself wraps, so the ripples meet at the edges.
    // The warp shifts them by up to three waves.
    const float ripples = 0.5f + 0.5f * std::sin((v * 22.0f + warp * 3.0f) * 2.0f * 3.14159265f);
    return 0.46f + 0.08f * ripples + (Unit(Hash(x, y, 71u)) - 0.5f) * 0.12f;
}

}  // namespace

GroundDetail BuildGroundDetail(int size) {
    GroundDetail d;
    d.size = size;
    // The cast makes the product size_t from the start, where int could overflow.
    d.rgba.resize(static_cast<size_t>(size) * size * 4);
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv;
            std::uint8_t* p = &d.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(Asphalt(u, v, x, y));
            p[1] = Byte(Concrete(u, v, x, y));
            p[2] = Byte(Sand(u, v, x, y));
            p[3] = Byte(Fractal(u, v, 4, 3, 81u));
        }
    return d;
}

unsigned UploadGroundDetail(const GroundDetail& detail) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    // Uses whichever texture unit is active, and leaves that unit with no 2D texture bound.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, detail.size, detail.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 detail.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

}  // namespace td
