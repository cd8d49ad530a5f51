#pragma once
// The interface pass: every live Canvas tree in draw order (see
// ui/draw_list.h), mapped from the reference canvas into the window. Images
// are panels (rounded, outlined, shadowed, with a gradient, as their fields
// say) cut by their fill, or icons from the icon atlas; texts are DejaVu Sans
// (bold from its bold face) from baked atlases; a button tints its graphic by
// its state (pressed, disabled). The focus ring of the navigator that has the
// keys is drawn over everything. One vertex stream, drawn in one call per run
// of it between pictures; building it needs no GL (Build), so a benchmark can
// time it. A picture (Image::texture) is uploaded the first time it is drawn,
// kept by the texture's address, and its GL texture freed once the last
// owner of the Texture2D has let it go.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/texture.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/ui/canvas_mapping.h"
#include "platform/ui/icon_atlas.h"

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

    // Fonts and icons only, no GL: enough for Build.
    bool LoadAssets(const std::string& fontPath, std::string& error);
    // LoadAssets, then the GL program and textures.
    bool Init(const std::string& fontPath, std::string& error);
    // Draws the live canvases, then `overlay` (developer text) at the
    // top-left when it is not empty.
    void Render(int width, int height, std::string_view overlay);
    // The vertex stream of a frame, without drawing it.
    void Build(int width, int height, std::string_view overlay);

    const FontAtlas& font() const { return font_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 6); }
    // Runs of the last frame's stream (one draw call each), and pictures on the GPU.
    int batchCount() const { return static_cast<int>(batches_.size()); }
    int uploadedPictures() const { return static_cast<int>(pictures_.size()); }

  private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
        Vec2 local;
        Vec4 shape;
        Color outline;
        float mode;
    };
    // How the vertices of one shape are shaded.
    struct Shading {
        float mode = 0.0f;
        Vec2 centre{0.0f};
        Vec4 shape{0.0f};
        Color outline{0.0f};
        Color top{1.0f}, bottom{1.0f};
        float topY = 0.0f, bottomY = 1.0f;  // where the gradient runs, window y
    };
    Vertex Make(Vec2 position, Vec2 uv, const Shading& s) const;
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Shading& s);
    void AddFlatQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, float mode);
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Shading& s);
    void AddImage(const Image& image, const Color& tint);
    void AddIcon(const Image& image, const Color& tint, Vec2 min, Vec2 max, float scale);
    void AddText(const Text& text, const Color& tint);
    void AddTextLine(std::string_view line, Vec2 baselineLeft, float pixelHeight,
                     const Color& color, bool bold);
    void AddFocusRing();
    void AddPicture(const Image& image, const Color& color, Vec2 min, Vec2 max);
    // Starts a run drawn with `picture` bound (null: none) when the last differs.
    void StartBatch(const Texture2D* picture);
    unsigned PictureTexture(const Texture2D* picture);
    void FreeGonePictures();

    struct Batch {
        size_t first = 0;  // vertex
        const Texture2D* picture = nullptr;
        std::shared_ptr<const Texture2D> keep;  // alive until drawn
    };
    struct Uploaded {
        std::weak_ptr<const Texture2D> owner;
        unsigned texture = 0;
    };

    FontAtlas font_;
    FontAtlas bold_;  // empty when the bold face is missing: bold is then drawn twice
    IconAtlas icons_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0, texture_ = 0, boldTexture_ = 0, iconTexture_ = 0;
    size_t gpuCapacity_ = 0;
    CanvasMapping mapping_;
    std::vector<Vertex> vertices_;
    std::vector<Graphic*> drawList_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<Batch> batches_;
    std::unordered_map<const Texture2D*, Uploaded> pictures_;
};

}  // namespace td
