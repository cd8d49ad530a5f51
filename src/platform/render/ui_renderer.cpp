/*
 * Turns the canvas's graphics into one list of triangles in window pixels and draws it with a
 * single shader program. Build walks the draw list in order and appends vertices, each carrying a
 * mode that tells the shader how to colour it; the focus ring and the overlay line come last, on
 * top. Batches split the list only where a different picture texture is needed, so paint order
 * holds. Render calls Build, drops textures of pictures that are gone, uploads the vertices and
 * draws batch by batch. Init must have succeeded before Render, while LoadAssets and Build make no
 * GL calls of their own.
 */
#include "platform/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include "platform/engine/game_object.h"
#include "platform/engine/live_list.h"
#include "platform/render/ui_shaders.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {
namespace {

// Given to vertices of shapes that sample no atlas or picture.
constexpr Vec2 kNoUv{-1.0f, -1.0f};
constexpr int kRadialSegments = 48;
// The numbers travel to the shader as a float vertex attribute, so they must agree with the ones
// the fragment shader tests.
enum Mode {
    kFlat = 0,
    kGlyph = 1,
    kRounded = 2,
    kShadow = 3,
    kIcon = 4,
    kBoldGlyph = 5,
    kPicture = 6
};

struct WindowRect {
    Vec2 min, max;  // window pixels, y down
};

// Where on the rectangle's edge a ray from its centre at `angle` (0 = up,
// clockwise) lands.
Vec2 EdgePoint(const WindowRect& r, float angle) {
    // The ray stops at whichever side it meets first. In a 200 x 100 rectangle, half is (100, 50):
    // straight up gives t = 50, straight right t = 100. The 1e-6 tests skip an axis the ray hardly
    // moves along, which would divide by zero.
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
    // The test is <= so that an empty text, or one ending in a newline, still yields its last
    // empty line: "a\n" emits "a" and then "". AddText relies on this when it counts lines for the
    // height.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A maxWidth of zero or less turns wrapping off, leaving only the newlines.
        while (maxWidth > 0.0f && font.MeasureLine(line, pixelHeight) > maxWidth) {
            size_t cut = line.size();
            size_t space = std::string_view::npos;
            // Tries spaces from the end backwards, so the first piece that fits is also the
            // longest. If "one two" fits but "one two three" doesn't, the space at 7 is taken,
            // "one two" is emitted and "three" goes round again; the space at the break is
            // dropped.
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

// Puts "-Bold" before the extension: "fonts/ui.ttf" becomes "fonts/ui-Bold.ttf". A path that
// doesn't end in lower-case ".ttf", or is nothing but that, gives an empty string, which
// LoadAssets takes as no bold face.
std::string BoldFacePath(const std::string& regular) {
    const std::string suffix = ".ttf";
    if (regular.size() <= suffix.size() ||
        regular.compare(regular.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    return regular.substr(0, regular.size() - suffix.size()) + "-Bold" + suffix;
}

unsigned UploadR8(int width, int height, const unsigned char* pixels) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // One-byte pixels make rows of any length. Under GL's default alignment of 4, a row 5 pixels
    // wide would be read as 8 bytes and the picture would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Leaves the new texture bound to whichever unit is active; Render makes unit 3 active before this
// can run, so the atlases on units 0 to 2 keep their bindings.
unsigned UploadRgba(const Texture2D& picture) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Checks that the pixel data really covers width * height * 4 bytes (64 x 64 needs 16384), since
// GL reads that much from the pointer. The product is taken in size_t, so large sides don't
// overflow int. An image that fails here is drawn as a plain shape instead.
bool Drawable(const Texture2D* picture) {
    return picture && picture->width > 0 && picture->height > 0 &&
           picture->rgba.size() >=
               static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4;
}

}  // namespace

// The GL context must still be current here. Names that were never made are 0 and are skipped, so
// an instance that only ran LoadAssets and Build makes no GL calls.
UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    for (unsigned t : {texture_, boldTexture_, iconTexture_})
        if (t) glDeleteTextures(1, &t);
    for (auto& [key, uploaded] : pictures_) glDeleteTextures(1, &uploaded.texture);
}

// Makes the last batch one that draws with `picture`, where null stands for everything but
// pictures. A new batch begins at the current end of the vertices, so it must be called before the
// vertices it is meant for.
void UiRenderer::StartBatch(const Texture2D* picture) {
    if (!batches_.empty() && batches_.back().picture == picture) return;
    if (!batches_.empty() && batches_.back().first == vertices_.size()) {
        batches_.back().picture = picture;  // the last run is still empty
        // With picture A drawn and an empty null batch after it, asking for A again turns that
        // batch into a second A; it is removed and the first A simply runs on, so neighbours
        // sharing a picture take one draw call.
        if (batches_.size() < 2 || batches_[batches_.size() - 2].picture != picture) return;
        batches_.pop_back();  // and now the same as the one before it
        return;
    }
    batches_.push_back({vertices_.size(), picture, nullptr});
}

void UiRenderer::AddPicture(const Image& image, const Color& color, Vec2 min, Vec2 max) {
    StartBatch(image.texture.get());
    // The batch shares ownership of the picture, so its pixels are still there when Render uploads
    // them, even if the image lets go of it after Build.
    batches_.back().keep = image.texture;
    AddFlatQuad(min, max, {0.0f, 0.0f}, {1.0f, 1.0f}, color, kPicture);
    // Goes back to the null batch at once, so the other Add methods needn't think about batches.
    StartBatch(nullptr);
}

// Uploads a picture on first use and returns the same texture while its owner lives, so pixels
// changed in place later aren't uploaded again. The cache is keyed by address, and an address can
// be reused: an expired owner means the entry belongs to an earlier picture and must be replaced.
unsigned UiRenderer::PictureTexture(const Texture2D* picture) {
    auto found = pictures_.find(picture);
    if (found != pictures_.end() && !found->second.owner.expired()) return found->second.texture;
    if (found != pictures_.end()) {  // a new picture at a freed one's address
        glDeleteTextures(1, &found->second.texture);
        pictures_.erase(found);
    }
    // Only a batch holds the shared owner, which the cache entry needs to notice when the picture
    // goes away.
    for (const Batch& b : batches_)
        if (b.picture == picture && b.keep) {
            const unsigned texture = UploadRgba(*picture);
            pictures_.emplace(picture, Uploaded{b.keep, texture});
            return texture;
        }
    return 0;
}

void UiRenderer::FreeGonePictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool UiRenderer::LoadAssets(const std::string& fontPath, std::string& error) {
    if (!font_.Load(fontPath, error)) return false;
    const std::string boldPath = BoldFacePath(fontPath);
    std::error_code ec;
    std::string boldError;
    // The bold face is optional: a missing file or a failed load doesn't fail LoadAssets, and
    // AddTextLine then thickens the regular face.
    if (!boldPath.empty() && std::filesystem::exists(boldPath, ec)) bold_.Load(boldPath, boldError);
    return true;
}

bool UiRenderer::Init(const std::string& fontPath, std::string& error) {
    if (!LoadAssets(fontPath, error)) return false;
    if (!program_.Build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    texture_ = UploadR8(font_.size(), font_.size(), font_.pixels().data());
    if (bold_.loaded()) boldTexture_ = UploadR8(bold_.size(), bold_.size(), bold_.pixels().data());
    iconTexture_ = UploadR8(icons_.width(), icons_.height(), icons_.pixels().data());

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // glVertexAttribPointer records the buffer bound at that moment, so the buffer has to be bound
    // before the attributes are described. Render can later resize its storage without repeating
    // this, as the buffer's name stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto attribute = [](unsigned index, int count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    // Index, float count and offset must match both the Vertex fields and the inputs of the vertex
    // shader.
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 4, offsetof(Vertex, shape));
    attribute(5, 4, offsetof(Vertex, outline));
    attribute(6, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
    return true;
}

UiRenderer::Vertex UiRenderer::Make(Vec2 position, Vec2 uv, const Shading& s) const {
    // Places the vertex on the vertical gradient from topY to bottomY: with 100 and 200, y = 150
    // gets an even mix. The clamp covers quads grown past the shape's edge, and a zero span takes
    // the top colour instead of dividing by it.
    const float span = s.bottomY - s.topY;
    const float t = span != 0.0f ? std::clamp((position.y - s.topY) / span, 0.0f, 1.0f) : 0.0f;
    return {position,  uv,    s.top + (s.bottom - s.top) * t, position - s.centre, s.shape,
            s.outline, s.mode};
}

void UiRenderer::AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Shading& s) {
    vertices_.push_back(Make(a, kNoUv, s));
    vertices_.push_back(Make(b, kNoUv, s));
    vertices_.push_back(Make(c, kNoUv, s));
}

void UiRenderer::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Shading& s) {
    const Vertex a = Make(min, uvMin, s), b = Make({max.x, min.y}, {uvMax.x, uvMin.y}, s);
    const Vertex c = Make(max, uvMax, s), d = Make({min.x, max.y}, {uvMin.x, uvMax.y}, s);
    // Two triangles that share the diagonal from min to max.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// For glyphs, pictures and plain boxes, which need neither gradient nor shape data; those fields
// are zeroed.
void UiRenderer::AddFlatQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color,
                             float mode) {
    const Vec4 none{0.0f};
    const Vertex a{min, uvMin, color, {}, none, none, mode};
    const Vertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, {}, none, none, mode};
    const Vertex c{max, uvMax, color, {}, none, none, mode};
    const Vertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, {}, none, none, mode};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiRenderer::AddIcon(const Image& image, const Color& tint, Vec2 min, Vec2 max, float scale) {
    const Vec2 c = 0.5f * (min + max);
    const float side = std::min(max.x - min.x, max.y - min.y);
    // The atlas cell reaches a little past the icon square; draw all of it so
    // edges near the square's border keep their soft falloff.
    constexpr float kReach = 0.5f * IconAtlas::kCell / IconAtlas::kUnitPixels;
    // kReach is the cell's width over the icon square's, so the quad and its texture coordinates
    // grow by the same factor and the icon itself keeps its size. It is centred and takes the
    // shorter side, so it stays square in an oblong box.
    const float half = 0.5f * side * kReach;
    Vec2 uvMin, uvMax;
    icons_.Uv(image.icon, uvMin, uvMax);
    const Vec2 uvHalf = 0.5f * (uvMax - uvMin) * kReach, uvCentre = 0.5f * (uvMin + uvMax);
    Shading s;
    s.mode = kIcon;
    // The first value is window pixels per atlas pixel: an icon drawn at twice its atlas size gets
    // 2.
    s.shape = Vec4(side / (2.0f * IconAtlas::kUnitPixels), 1.0f, 0.0f, 0.0f);
    if (image.shadowSize > 0.0f && image.shadowColor.a > 0.0f) {
        Shading shadow = s;
        shadow.shape.y = std::max(1.0f, image.shadowSize * scale);
        shadow.top = shadow.bottom = image.shadowColor * Color(1, 1, 1, tint.a);
        // Canvas y points up and window y down, so the offset's y changes sign.
        const Vec2 offset = Vec2(image.shadowOffset.x, -image.shadowOffset.y) * scale;
        AddQuad(c + offset - Vec2(half), c + offset + Vec2(half), uvCentre - uvHalf,
                uvCentre + uvHalf, shadow);
    }
    s.top = s.bottom = tint;
    AddQuad(c - Vec2(half), c + Vec2(half), uvCentre - uvHalf, uvCentre + uvHalf, s);
}

void UiRenderer::AddImage(const Image& image, const Color& tint) {
    const Rect r = ComputeCanvasRect(*image.rectTransform());
    if (r.empty()) return;
    // The canvas rectangle's top edge is r.y + r.height, which becomes the smaller y in the
    // window; so min is the top left corner.
    WindowRect w{mapping_.CanvasToWindow({r.x, r.y + r.height}),
                 mapping_.CanvasToWindow({r.x + r.width, r.y})};
    // Canvas units to window pixels, the element's own scale (a pop-in
    // tween) included.
    const float own =
        image.rectTransform()->size().y > 0.0f ? r.height / image.rectTransform()->size().y : 1.0f;
    const float scale = mapping_.scale * own;
    const Color color = image.color * tint;
    // An icon wins over a picture, and a picture over the drawn shape. Both return early, so
    // corners, outline, gradient and fill apply to shapes alone.
    if (image.icon != IconKind::None) {
        AddIcon(image, color, w.min, w.max, scale);
        return;
    }
    if (Drawable(image.texture.get())) {
        AddPicture(image, color, w.min, w.max);
        return;
    }

    Shading s;
    s.centre = 0.5f * (w.min + w.max);
    const Vec2 half = 0.5f * (w.max - w.min);
    const float radius = image.cornerRadius * scale;
    const float outline = image.outlineColor.a > 0.0f ? image.outlineWidth * scale : 0.0f;
    // Plain boxes take the flat mode and an exact quad; only rounded or outlined ones need the
    // shape data.
    const bool shaped = radius > 0.0f || outline > 0.0f;
    s.mode = shaped ? kRounded : kFlat;
    s.shape = Vec4(half, radius, outline);
    s.outline = image.outlineColor * tint;
    s.top = color;
    s.bottom = image.gradient ? image.gradientColor * tint : color;
    s.topY = w.min.y;
    s.bottomY = w.max.y;

    // Drawn before the shape so that it lies beneath. It takes only the tint's alpha, so it fades
    // with a button but keeps its own colour, and an empty bar casts none.
    if (image.shadowSize > 0.0f && image.shadowColor.a > 0.0f && image.visibleFill() > 0.0f) {
        Shading shadow;
        shadow.mode = kShadow;
        const float fade = image.shadowSize * scale;
        const Vec2 offset = Vec2(image.shadowOffset.x, -image.shadowOffset.y) * scale;
        shadow.centre = s.centre + offset;
        shadow.shape = Vec4(half, radius, fade);
        shadow.top = shadow.bottom = image.shadowColor * Color(1, 1, 1, tint.a);
        // The quad grows by the fade width on each side, to leave room for the soft border outside
        // the shape.
        AddQuad(w.min + offset - Vec2(fade), w.max + offset + Vec2(fade), kNoUv, kNoUv, shadow);
    }

    // A rounded shape's quad reaches half a pixel out, for the smooth edge.
    const Vec2 grow = shaped ? Vec2(1.0f) : Vec2(0.0f);
    if (image.type != ImageType::Filled) {
        AddQuad(w.min - grow, w.max + grow, kNoUv, kNoUv, s);
        return;
    }
    // A partial fill cuts the quad but leaves the shading as it is, so the bar shows a slice of
    // the full shape: the rounded ends and the gradient stay where they are as the fill changes.
    const float fill = image.visibleFill();
    if (fill <= 0.0f) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            // A bar 200 pixels wide at fill 0.25 keeps its left 50 pixels, or its right 50 with
            // fillFromEnd.
            const float cut = (w.max.x - w.min.x) * fill;
            WindowRect part = w;
            if (image.fillFromEnd)
                part.min.x = w.max.x - cut;
            else
                part.max.x = w.min.x + cut;
            AddQuad(part.min - grow, part.max + grow, kNoUv, kNoUv, s);
            break;
        }
        case FillMethod::Vertical: {  // from the bottom, which is max.y on screen
            const float cut = (w.max.y - w.min.y) * fill;
            WindowRect part = w;
            if (image.fillFromEnd)
                part.max.y = w.min.y + cut;
            else
                part.min.y = w.max.y - cut;
            AddQuad(part.min - grow, part.max + grow, kNoUv, kNoUv, s);
            break;
        }
        // A fan of triangles round the centre, from straight up and clockwise, or the other way
        // with fillFromEnd, whose sign mirrors each angle.
        case FillMethod::Radial360: {
            const Vec2 c = s.centre;
            const WindowRect outer{w.min - grow, w.max + grow};
            const Vec2 h = 0.5f * (outer.max - outer.min);
            const float total = 2.0f * kPi * fill;
            const float sign = image.fillFromEnd ? -1.0f : 1.0f;
            // Corner angles are sampled too, so the sweep keeps square corners.
            const float corner = std::atan2(h.x, h.y);
            // The angles run clockwise from the upper right corner and rise, which the single pass
            // through `next` relies on. A square has them at 45, 135, 225 and 315 degrees.
            float corners[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
            float previous = 0.0f;
            int next = 0;
            for (int i = 1; i <= kRadialSegments; ++i) {
                float a = total * static_cast<float>(i) / kRadialSegments;
                // A corner inside this step splits it in two; one triangle across it would cut the
                // corner off. Corners beyond the fill are never reached.
                while (next < 4 && corners[next] < a) {
                    AddTriangle(c, EdgePoint(outer, sign * previous),
                                EdgePoint(outer, sign * corners[next]), s);
                    previous = corners[next++];
                }
                AddTriangle(c, EdgePoint(outer, sign * previous), EdgePoint(outer, sign * a), s);
                previous = a;
            }
            break;
        }
    }
}

void UiRenderer::AddTextLine(std::string_view line, Vec2 baselineLeft, float pixelHeight,
                             const Color& color, bool bold) {
    // glyphs_ is a scratch list kept between calls to save allocations; it holds just the current
    // line.
    glyphs_.clear();
    const bool boldFace = bold && bold_.loaded();
    (boldFace ? bold_ : font_).LayoutLine(line, baselineLeft, pixelHeight, glyphs_);
    const float mode = boldFace ? kBoldGlyph : kGlyph;
    for (const GlyphQuad& q : glyphs_) AddFlatQuad(q.min, q.max, q.uvMin, q.uvMax, color, mode);
    if (bold && !boldFace) {  // no bold face: thicken by a second pass
        // The shift is 4 percent of the text height but at least a pixel: 1 pixel at 20, 2 pixels
        // at 50.
        const Vec2 nudge{std::max(1.0f, pixelHeight * 0.04f), 0.0f};
        for (const GlyphQuad& q : glyphs_)
            AddFlatQuad(q.min + nudge, q.max + nudge, q.uvMin, q.uvMax, color, mode);
    }
}

void UiRenderer::AddText(const Text& text, const Color& tint) {
    if (text.text.empty()) return;
    const Color color = text.color * tint;
    const Rect r = ComputeCanvasRect(*text.rectTransform());
    const Vec2 topLeft = mapping_.CanvasToWindow({r.x, r.y + r.height});
    const Vec2 bottomRight = mapping_.CanvasToWindow({r.x + r.width, r.y});
    // The element's own scale (a punch-scale tween) scales its text too.
    const float boxScale =
        text.rectTransform()->size().y > 0.0f ? r.height / text.rectTransform()->size().y : 1.0f;
    const float px = static_cast<float>(text.fontSize) * mapping_.scale * boxScale;
    if (px < 1.0f) return;
    const float boxWidth = bottomRight.x - topLeft.x;
    // Measuring must use the face AddTextLine will draw with, or wrapping and alignment would go
    // by the wrong widths.
    const FontAtlas& metrics = text.bold && bold_.loaded() ? bold_ : font_;
    const bool shadow = text.shadowColor.a > 0.0f;
    const Vec2 shadowOffset = Vec2(std::max(1.0f, px * 0.06f));
    const Color shadowColor = text.shadowColor * Color(1, 1, 1, tint.a * text.color.a);

    const int a = static_cast<int>(text.alignment);
    // Alignment counts along rows of three, so 5 means column 2 and row 1: right, middle.
    const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    int lines = 0;
    // A first pass only counts the lines, as the block's height must be known before the first one
    // can be placed. The second pass takes the same arguments and so breaks at the same places.
    WrapLines(text.text, metrics, px, boxWidth, [&](std::string_view) { ++lines; });
    const float lineHeight = metrics.LineHeight(px);
    const float block = lineHeight * static_cast<float>(lines);
    float top = topLeft.y;
    // Three lines of 24 make a block of 72; in a box 100 high, the middle row starts it at 50 - 36
    // = 14.
    if (row == 1) top = 0.5f * (topLeft.y + bottomRight.y) - 0.5f * block;
    if (row == 2) top = bottomRight.y - block;
    // Half of the line height beyond the text size goes above the text, so each line sits in the
    // middle of its slot.
    float baseline = top + metrics.Ascent(px) + 0.5f * (lineHeight - px);
    WrapLines(text.text, metrics, px, boxWidth, [&](std::string_view line) {
        const float width = metrics.MeasureLine(line, px);
        float x = topLeft.x;
        if (column == 1) x = 0.5f * (topLeft.x + bottomRight.x - width);
        if (column == 2) x = bottomRight.x - width;
        // Whole pixels keep the glyphs from blurring between two of them.
        const Vec2 at{std::round(x), std::round(baseline)};
        if (shadow) AddTextLine(line, at + shadowOffset, px, shadowColor, text.bold);
        AddTextLine(line, at, px, color, text.bold);
        baseline += lineHeight;
    });
}

void UiRenderer::AddFocusRing() {
    for (FocusNavigator* n : LiveList<FocusNavigator>::All()) {
        if (!n->isActiveAndEnabled() || !n->ringVisible()) continue;
        const Rect r = n->ringRect();
        if (r.empty()) continue;
        const Vec2 min = mapping_.CanvasToWindow({r.x, r.y + r.height});
        const Vec2 max = mapping_.CanvasToWindow({r.x + r.width, r.y});
        // Round like the button it rings, when that is rounded.
        float radius = n->ringRadius;
        if (const auto* image = n->focused()->gameObject().GetComponent<Image>();
            image && image->cornerRadius > 0.0f)
            radius = image->cornerRadius + n->ringPadding;
        Shading s;
        s.mode = kRounded;
        s.centre = 0.5f * (min + max);
        s.shape = Vec4(0.5f * (max - min), radius * mapping_.scale, n->ringWidth * mapping_.scale);
        s.outline = n->ringColor;
        // The inside is fully transparent but has the ring's own colour, so a blend between the
        // two at the inner edge doesn't darken.
        s.top = s.bottom = Color(n->ringColor.r, n->ringColor.g, n->ringColor.b, 0.0f);
        AddQuad(min - Vec2(1.0f), max + Vec2(1.0f), kNoUv, kNoUv, s);
    }
}

void UiRenderer::Build(int width, int height, std::string_view overlay) {
    vertices_.clear();
    batches_.clear();
    // Guarantees a batch from vertex 0 on, which the Add methods append to without asking. If a
    // picture comes first, StartBatch converts this empty one.
    StartBatch(nullptr);
    mapping_ = CanvasMapping::ForWindow(static_cast<float>(width), static_cast<float>(height));
    // Layout works in canvas units: a window 1920 pixels wide at scale 1.5 is 1280 units. This
    // must come before the rectangles are computed below, or they would follow the previous window
    // size.
    RectTransform::SetScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)) /
                                 mapping_.scale);
    CollectDrawList(drawList_);
    for (Graphic* g : drawList_) {
        if (!g->rectTransform()) continue;
        Color tint{1.0f};
        if (const Button* b = g->gameObject().GetComponent<Button>()) tint = b->tint();
        // Fully transparent text is dropped here, as is any graphic whose button tint has no
        // alpha.
        if (g->color.a * tint.a <= 0.0f) {
            // An invisible panel may still carry an outline or a shadow.
            auto* image = dynamic_cast<const Image*>(g);
            if (!image || tint.a <= 0.0f ||
                (image->outlineColor.a <= 0.0f && image->shadowColor.a <= 0.0f) ||
                (image->outlineWidth <= 0.0f && image->shadowSize <= 0.0f))
                continue;
        }
        if (auto* image = dynamic_cast<const Image*>(g))
            AddImage(*image, tint);
        else if (auto* text = dynamic_cast<const Text*>(g))
            AddText(*text, tint);
    }
    AddFocusRing();
    if (!overlay.empty()) {
        const float px = 18.0f;
        const float w = font_.MeasureLine(overlay, px);
        AddFlatQuad({4, 4}, {16 + w, 12 + font_.LineHeight(px)}, kNoUv, kNoUv, {0, 0, 0, 0.6f},
                    kFlat);
        AddTextLine(overlay, {10, 8 + font_.Ascent(px)}, px, {1.0f, 1.0f, 0.6f, 1.0f}, false);
    }
}

void UiRenderer::Render(int width, int height, std::string_view overlay) {
    Build(width, height, overlay);
    // Build has just let go of the last frame's batches and taken hold of this frame's pictures,
    // so what has expired by now is no longer drawn.
    FreeGonePictures();
    if (vertices_.empty()) return;

    // The interface is painted back to front by order alone. Depth test and culling are still off
    // on return, so a pass that needs them must turn them on itself.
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
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glUniform1i(program_.Uniform("uIcons"), 1);
    glActiveTexture(GL_TEXTURE2);
    // Without a bold face, unit 2 gets the regular atlas, so the sampler still has a texture;
    // AddTextLine emits no bold glyphs in that case.
    glBindTexture(GL_TEXTURE_2D, boldTexture_ ? boldTexture_ : texture_);
    glUniform1i(program_.Uniform("uBold"), 2);
    glUniform1i(program_.Uniform("uPicture"), 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // A vertex array doesn't store the GL_ARRAY_BUFFER binding, and the upload calls below need
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > gpuCapacity_) {
        // Takes twice what is needed, so an interface that grows a little each frame doesn't
        // reallocate every time. The capacity never shrinks.
        gpuCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (size_t i = 0; i < batches_.size(); ++i) {
        const size_t first = batches_[i].first;
        // A batch ends where the next begins, the last at the end of the list: starts 0, 30 and 36
        // with 60 vertices draw 30, 6 and 24. An empty one, such as the null batch left after a
        // final picture, is skipped.
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        if (end <= first) continue;
        if (const Texture2D* picture = batches_[i].picture) {
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, PictureTexture(picture));
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace td
