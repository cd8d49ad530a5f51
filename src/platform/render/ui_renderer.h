#pragma once
// The interface pass: every live Canvas tree in draw order (see
// ui/draw_list.h), mapped from the reference canvas into the window. Images
// are coloured rectangles cut by their fill; texts are DejaVu Sans from a
// baked atlas; a button tints its graphic by its state (pressed, disabled).
// One vertex stream and one draw call per frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/ui/canvas_mapping.h"

namespace td {

class Graphic;
class Image;
class Text;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(const std::string& fontPath, std::string& error);
    // Draws the live canvases, then `overlay` (developer text) at the
    // top-left when it is not empty.
    void Render(int width, int height, std::string_view overlay);

    const FontAtlas& font() const { return font_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 6); }

  private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
    void AddImage(const Image& image, const Color& color);
    void AddText(const Text& text, const Color& color);
    void AddTextLine(std::string_view line, Vec2 baselineLeft, float pixelHeight,
                     const Color& color);

    FontAtlas font_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0, texture_ = 0;
    size_t gpuCapacity_ = 0;
    CanvasMapping mapping_;
    std::vector<Vertex> vertices_;
    std::vector<Graphic*> drawList_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace td
