#include "platform/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/game_object.h"
#include "platform/render/ui_shaders.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {
namespace {

constexpr Vec2 kNoUv{-1.0f, -1.0f};
constexpr int kRadialSegments = 48;

struct WindowRect {
    Vec2 min, max;  // window pixels, y down
};

// Where on the rectangle's edge a ray from its centre at `angle` (0 = up,
// clockwise) lands.
Vec2 EdgePoint(const WindowRect& r, float angle) {
    const Vec2 c = 0.5f * (r.min + r.max), half = 0.5f * (r.max - r.min);
    const Vec2 d{std::sin(angle), -std::cos(angle)};
    float t = 1e9f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, half.y / std::fabs(d.y));
    return c + d * t;
}

// Lines of `text` after breaking at newlines and, where a line is wider than
// `maxWidth`, at the last space that fits.
template <class Emit>
void WrapLines(std::string_view text, const FontAtlas& font, float pixelHeight, float maxWidth,
               Emit emit) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (maxWidth > 0.0f && font.MeasureLine(line, pixelHeight) > maxWidth) {
            size_t cut = line.size();
            size_t space = std::string_view::npos;
            while ((space = line.rfind(' ', cut - 1)) != std::string_view::npos && space > 0) {
                if (font.MeasureLine(line.substr(0, space), pixelHeight) <= maxWidth) break;
                cut = space;
            }
            if (space == std::string_view::npos || space == 0)
                break;  // one long word: let it run over
            emit(line.substr(0, space));
            line = line.substr(space + 1);
        }
        emit(line);
        start = end + 1;
    }
}

}  // namespace

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool UiRenderer::Init(const std::string& fontPath, std::string& error) {
    if (!font_.Load(fontPath, error)) return false;
    if (!program_.Build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.size(), font_.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    vertices_.push_back({a, kNoUv, color});
    vertices_.push_back({b, kNoUv, color});
    vertices_.push_back({c, kNoUv, color});
}

void UiRenderer::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
    const Vertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    const Vertex c{max, uvMax, color}, d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiRenderer::AddImage(const Image& image, const Color& color) {
    const Rect r = ComputeCanvasRect(*image.rectTransform());
    if (r.empty()) return;
    WindowRect w{mapping_.CanvasToWindow({r.x, r.y + r.height}),
                 mapping_.CanvasToWindow({r.x + r.width, r.y})};
    if (image.type != ImageType::Filled) {
        AddQuad(w.min, w.max, kNoUv, kNoUv, color);
        return;
    }
    const float fill = image.visibleFill();
    if (fill <= 0.0f) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            const float cut = (w.max.x - w.min.x) * fill;
            if (image.fillFromEnd)
                w.min.x = w.max.x - cut;
            else
                w.max.x = w.min.x + cut;
            AddQuad(w.min, w.max, kNoUv, kNoUv, color);
            break;
        }
        case FillMethod::Vertical: {  // from the bottom, which is max.y on screen
            const float cut = (w.max.y - w.min.y) * fill;
            if (image.fillFromEnd)
                w.max.y = w.min.y + cut;
            else
                w.min.y = w.max.y - cut;
            AddQuad(w.min, w.max, kNoUv, kNoUv, color);
            break;
        }
        case FillMethod::Radial360: {
            const Vec2 c = 0.5f * (w.min + w.max), half = 0.5f * (w.max - w.min);
            const float total = 2.0f * kPi * fill;
            const float sign = image.fillFromEnd ? -1.0f : 1.0f;
            // Corner angles are sampled too, so the sweep keeps square corners.
            const float corner = std::atan2(half.x, half.y);
            float corners[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
            float previous = 0.0f;
            int next = 0;
            for (int i = 1; i <= kRadialSegments; ++i) {
                float a = total * static_cast<float>(i) / kRadialSegments;
                while (next < 4 && corners[next] < a) {
                    AddTriangle(c, EdgePoint(w, sign * previous),
                                EdgePoint(w, sign * corners[next]), color);
                    previous = corners[next++];
                }
                AddTriangle(c, EdgePoint(w, sign * previous), EdgePoint(w, sign * a), color);
                previous = a;
            }
            break;
        }
    }
}

void UiRenderer::AddTextLine(std::string_view line, Vec2 baselineLeft, float pixelHeight,
                             const Color& color) {
    glyphs_.clear();
    font_.LayoutLine(line, baselineLeft, pixelHeight, glyphs_);
    for (const GlyphQuad& q : glyphs_) AddQuad(q.min, q.max, q.uvMin, q.uvMax, color);
}

void UiRenderer::AddText(const Text& text, const Color& color) {
    if (text.text.empty()) return;
    const Rect r = ComputeCanvasRect(*text.rectTransform());
    const Vec2 topLeft = mapping_.CanvasToWindow({r.x, r.y + r.height});
    const Vec2 bottomRight = mapping_.CanvasToWindow({r.x + r.width, r.y});
    // The element's own scale (a punch-scale tween) scales its text too.
    const float boxScale =
        text.rectTransform()->size().y > 0.0f ? r.height / text.rectTransform()->size().y : 1.0f;
    const float px = static_cast<float>(text.fontSize) * mapping_.scale * boxScale;
    if (px < 1.0f) return;
    const float boxWidth = bottomRight.x - topLeft.x;

    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    int lines = 0;
    WrapLines(text.text, font_, px, boxWidth, [&](std::string_view) { ++lines; });
    const float lineHeight = font_.LineHeight(px);
    const float block = lineHeight * static_cast<float>(lines);
    float top = topLeft.y;
    if (row == 1) top = 0.5f * (topLeft.y + bottomRight.y) - 0.5f * block;
    if (row == 2) top = bottomRight.y - block;
    float baseline = top + font_.Ascent(px) + 0.5f * (lineHeight - px);
    WrapLines(text.text, font_, px, boxWidth, [&](std::string_view line) {
        const float width = font_.MeasureLine(line, px);
        float x = topLeft.x;
        if (column == 1) x = 0.5f * (topLeft.x + bottomRight.x - width);
        if (column == 2) x = bottomRight.x - width;
        AddTextLine(line, {std::round(x), std::round(baseline)}, px, color);
        baseline += lineHeight;
    });
}

void UiRenderer::Render(int width, int height, std::string_view overlay) {
    vertices_.clear();
    mapping_ = CanvasMapping::ForWindow(static_cast<float>(width), static_cast<float>(height));
    RectTransform::SetScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)) /
                                 mapping_.scale);
    CollectDrawList(drawList_);
    for (Graphic* g : drawList_) {
        if (!g->rectTransform()) continue;
        Color color = g->color;
        if (const Button* b = g->gameObject().GetComponent<Button>()) color *= b->tint();
        if (color.a <= 0.0f) continue;
        if (auto* image = dynamic_cast<const Image*>(g))
            AddImage(*image, color);
        else if (auto* text = dynamic_cast<const Text*>(g))
            AddText(*text, color);
    }
    if (!overlay.empty()) {
        const float px = 18.0f;
        const float w = font_.MeasureLine(overlay, px);
        AddQuad({4, 4}, {16 + w, 12 + font_.LineHeight(px)}, kNoUv, kNoUv, {0, 0, 0, 0.6f});
        AddTextLine(overlay, {10, 8 + font_.Ascent(px)}, px, {1.0f, 1.0f, 0.6f, 1.0f});
    }
    if (vertices_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    program_.Use();
    glUniform2f(program_.Uniform("uWindowSize"), static_cast<float>(width),
                static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > gpuCapacity_) {
        gpuCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace td
