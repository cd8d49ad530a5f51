#pragma once
// The interface pass: triangles in window pixels, each vertex saying how its
// pixels are shaded (vMode). Panels are rounded boxes evaluated as signed
// distances per pixel (ui/sdf.h has the same function), so their corners,
// outlines and shadows stay smooth at any size; icons come from a baked
// distance atlas. Same GLSL subset as the 3D passes.

namespace td::shaders {

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in float aMode;
uniform vec2 uWindowSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vOutline;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vOutline = aOutline;
    vMode = aMode;
    vec2 ndc = aPosition / uWindowSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Modes: 0 flat colour; 1 glyph (coverage from the font atlas); 2 rounded
// box with outline (vShape: half size, radius, outline width, in pixels);
// 3 soft shadow of a rounded box (vShape.w: fade distance); 4 icon
// (vShape.x: window pixels per atlas pixel, vShape.y: edge softness);
// 5 glyph of the bold face; 6 picture (uPicture, tinted).
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vOutline;
in float vMode;
uniform sampler2D uAtlas;
uniform sampler2D uIcons;
uniform sampler2D uBold;
uniform sampler2D uPicture;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    float r = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 c = vColor;
    int mode = int(vMode + 0.5);
    if (mode == 1) {
        c.a *= texture(uAtlas, vUv).r;
    } else if (mode == 5) {
        c.a *= texture(uBold, vUv).r;
    } else if (mode == 2) {
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        if (vShape.w > 0.0) c = mix(vOutline, c, clamp(0.5 - (d + vShape.w), 0.0, 1.0));
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    } else if (mode == 3) {
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        float fade = max(vShape.w, 1.0);
        c.a *= 1.0 - smoothstep(-fade, fade, d);
    } else if (mode == 4) {
        float d = (0.5 - texture(uIcons, vUv).r) * (255.0 / 12.0);
        c.a *= clamp(0.5 - d * vShape.x / max(vShape.y, 1.0), 0.0, 1.0);
    } else if (mode == 6) {
        c *= texture(uPicture, vUv);
    }
    fragColor = c;
}
)";

}  // namespace td::shaders
