#pragma once
// GLSL bodies of the 3D passes, in the subset GLSL 3.30 core and GLSL ES 3.00
// share (GlProgram adds the version and precision lines).

namespace td::shaders {

// Instanced meshes: per vertex the colour and MeshMaterial of a library
// mesh's part (the unit shapes are all paint), per instance the model and
// normal matrices, the colour, the brake lights' glow and the material a
// shape is drawn in (negative for a library mesh: its parts say). Paint
// takes the instance's colour, the rest keep their own. Light glows always,
// BrakeLight as much as the instance says. The lit pass's fragment shader
// needs `vWorld`, `vNormal`, `vAlbedo` (linear colour, alpha) and
// `vMaterial` (kind, glow); the blob shader `vLocal` and the alpha. A
// triangle has one colour and one material, so those are flat: software GL
// then sets up and interpolates only the world position and the normal.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 aColor;
layout(location = 11) in float aMaterial;
layout(location = 12) in float iEmissive;
layout(location = 13) in float iMaterial;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vAlbedo;
flat out vec2 vMaterial;
out vec2 vLocal;
invariant gl_Position;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vec4 color = aColor * (aMaterial < 0.5 ? iColor : vec4(1.0, 1.0, 1.0, iColor.a));
    // Linear once a vertex, not once a pixel.
    vAlbedo = vec4(pow(max(color.rgb, vec3(0.0)), vec3(2.2)), color.a);
    float kind = iMaterial >= 0.0 ? iMaterial : aMaterial;
    float glow = abs(kind - 6.0) < 0.5 ? iEmissive : (abs(kind - 5.0) < 0.5 ? 1.0 : 0.0);
    vMaterial = vec2(kind, glow);
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProjection * world;
}
)";

// Depth only: the sun's shadow map, and the camera's depth before the lit
// pass. Its position is worked out as the lit pass's is, and invariant, so
// the lit pass meets the very depth written.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Fog works on the tone-mapped colour, so a distant object fades into the
// very colour the sky has at the horizon.
inline constexpr const char* kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec3 ApplyFog(vec3 color, vec3 world) {
    float d = uFogDensity * length(world - uCameraPosition);
    return mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
}
)";

// Light is added in linear space (the colours given are sRGB), then exposed,
// tone-mapped (a filmic curve) and encoded for the screen.
inline constexpr const char* kToneFunctions = R"(
uniform float uExposure;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToScreen(vec3 x) {
    x *= uExposure;
    vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return pow(mapped, vec3(1.0 / 2.2));
}
)";

// The lit material: sun, sky and ground ambient, clear-coat paint and glass,
// tone and fog. Compiled in variants (LitShaders): TD_SHADOW_TAPS 0 has no
// shadow map, 1 or 4 bilinear compares against it (PCF); TD_DETAIL 1 adds
// the ground's detail textures; TD_CLEAR_COAT 1 the sky mirrored in paint,
// glass, trim and lamps and the sun's highlight. Software GL runs both sides
// of a branch, so what a variant does not use is left out of its text, not
// skipped by a uniform.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vAlbedo;
flat in vec2 vMaterial;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundColor;
out vec4 fragColor;
vec3 ApplyFog(vec3 color, vec3 world);
vec3 ToLinear(vec3 c);
vec3 ToScreen(vec3 x);
#if TD_SHADOW_TAPS > 0
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;
uniform float uShadowOffset;

float SunShadow(vec3 world, vec3 n) {
    vec3 s = (uShadowMatrix * vec4(world + n * uShadowOffset, 1.0)).xyz;
    vec2 edge = min(s.xy, 1.0 - s.xy);
    float inside = clamp(min(edge.x, edge.y) * 24.0, 0.0, 1.0);
    if (inside <= 0.0 || s.z >= 1.0) return 1.0;
#if TD_SHADOW_TAPS > 1
    vec2 o = uShadowTexel * 0.9;
    float lit = 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-o.x, -o.y), s.z)) +
                        texture(uShadowMap, vec3(s.xy + vec2(o.x, -o.y), s.z)) +
                        texture(uShadowMap, vec3(s.xy + vec2(-o.x, o.y), s.z)) +
                        texture(uShadowMap, vec3(s.xy + vec2(o.x, o.y), s.z)));
#else
    float lit = texture(uShadowMap, s);
#endif
    return mix(1.0, lit, inside);
}
#endif
#if TD_DETAIL
uniform sampler2D uDetail;

// Asphalt 7, concrete 8, sand 9 and markings 10 each read one channel of
// the detail texture at their own scale: one fine fetch, the kind's scale.
vec3 GroundDetail(vec3 albedo, int kind, vec2 at, out float gloss) {
    vec4 broad = texture(uDetail, at * 0.021);
    float scale = kind == 8 ? 0.0625 : (kind == 9 ? 0.11 : 0.29);
    vec4 fine = texture(uDetail, at * scale);
    float patches = smoothstep(0.6, 0.66, broad.a);
    vec3 asphalt = albedo * (0.55 + 0.9 * fine.r) * (1.0 - 0.28 * patches) * (0.9 + 0.2 * broad.r);
    vec3 concrete = albedo * (0.35 + 1.3 * fine.g) * (0.92 + 0.16 * broad.a);
    vec3 sand = albedo * (0.55 + 0.9 * fine.b) * (0.88 + 0.24 * broad.a);
    // Markings: paint over the road, its grain showing through.
    vec3 paint = albedo * (0.8 + 0.4 * fine.r);
    gloss = kind >= 10 ? 0.25 : 0.0;
    return kind == 7 ? asphalt : (kind == 8 ? concrete : (kind == 9 ? sand : paint));
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vAlbedo.rgb;
    int kind = int(vMaterial.x + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 toSun = -uLightDirection;
    float sun = max(dot(n, toSun), 0.0);
    float gloss = 0.0;
    float shine = 0.0;
    // Lamps switched on outshine the light they get.
    vec3 lamp = albedo * 3.0;
#if TD_DETAIL
    if (kind >= 7) albedo = GroundDetail(albedo, kind, vWorld.xz, gloss);
#endif
#if TD_SHADOW_TAPS > 0
    if (sun > 0.0) sun *= SunShadow(vWorld, n);
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 color = albedo * (ambient + uLightColor * sun);
    // Paint 0, plain 1, glass 2, trim 3, rubber 4 (see MeshMaterial).
    if (kind == 0) { gloss = 0.45; shine = 160.0; }
    if (kind == 2) { gloss = 1.6; shine = 260.0; color *= 0.35; }
    if (kind == 3) { gloss = 0.45; shine = 60.0; }
    // A lamp's lens without its bulb is a deep, glossy colour.
    if (kind == 5 || kind == 6) { color *= 0.45; gloss = 0.5; shine = 120.0; }
#if TD_CLEAR_COAT
    if (gloss > 0.0) {
        // Clear coat: Schlick's fresnel mirrors the sky at grazing angles,
        // and the sun makes a sharp highlight.
        float facing = max(dot(n, toEye), 0.0);
        float grazing = 1.0 - facing;
        float grazing2 = grazing * grazing;
        float fresnel = 0.04 + 0.96 * (grazing2 * grazing2 * grazing);
        vec3 r = reflect(-toEye, n);
        vec3 sky = r.y >= 0.0 ? mix(uHorizon, uZenith, pow(r.y, 0.6))
                              : mix(uHorizon, uGroundColor, clamp(-r.y * 5.0, 0.0, 1.0));
        color = mix(color, sky, clamp(fresnel * gloss, 0.0, 1.0));
        if (shine > 0.0) {
            vec3 h = normalize(toSun + toEye);
            color += uLightColor * (sun * pow(max(dot(n, h), 0.0), shine) * shine * 0.02);
        }
    }
#endif
    color = mix(color, lamp, clamp(vMaterial.y, 0.0, 1.0));
    fragColor = vec4(ApplyFog(ToScreen(color), vWorld), vAlbedo.a);
}
)";

// Soft round shadow on the ground, drawn with the plane mesh.
inline constexpr const char* kBlobFragment = R"(
flat in vec4 vAlbedo;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vAlbedo.a * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// The sky's colour changes slowly across the view, so it is worked out at
// the corners of a grid of kSkyColumns x kSkyRows cells over the screen and
// blended between them; only the sun's small disc is shaded per pixel, in
// a quad of its own (kSunVertex). Both sit at the far plane; kSkyFunctions
// goes before the sky's vertex body and the sun's fragment body.
inline constexpr int kSkyColumns = 32, kSkyRows = 24;

inline constexpr const char* kSkyFunctions = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
vec3 SkyDirection(vec2 ndc) {
    return normalize(uForward + uRight * ndc.x * uTanHalf.x + uUp * ndc.y * uTanHalf.y);
}
)";

inline constexpr const char* kSkyVertex = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform ivec2 uCells;
out vec3 vColor;
void main() {
    // Six corners a cell, two triangles, row by row.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    ivec2 offsets[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1),
                                ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    ivec2 at = ivec2(cell - (cell / uCells.x) * uCells.x, cell / uCells.x) + offsets[corner];
    vec2 p = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec3 dir = SkyDirection(p);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    vColor = color + uSunColor * (pow(sun, 12.0) * 0.12);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The sun's disc, added over the sky in a quad about it: uSunCentre and
// uSunHalfSize in normalised screen coordinates.
inline constexpr const char* kSunVertex = R"(
uniform vec2 uSunCentre;
uniform vec2 uSunHalfSize;
out vec2 vNdc;
void main() {
    vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1),
                              vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
    vNdc = uSunCentre + corners[gl_VertexID] * uSunHalfSize;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSunFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
void main() {
    float sun = max(dot(SkyDirection(vNdc), -uSunDirection), 0.0);
    fragColor = vec4(uSunColor * (pow(sun, 600.0) * 1.5), 1.0);
}
)";

inline constexpr const char* kSkidVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
layout(location = 2) in float aBorn;
uniform mat4 uViewProjection;
uniform float uTime;
uniform float uHold;
uniform float uFade;
out vec3 vWorld;
out float vAlpha;
void main() {
    vWorld = aPosition;
    // Marks stay a while, then wear off the road.
    vAlpha = aAlpha * clamp(1.0 - (uTime - aBorn - uHold) / uFade, 0.0, 1.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSkidFragment = R"(
in vec3 vWorld;
in float vAlpha;
out vec4 fragColor;
vec3 ApplyFog(vec3 color, vec3 world);
void main() {
    fragColor = vec4(ApplyFog(vec3(0.04, 0.04, 0.045), vWorld), vAlpha);
}
)";

// Camera-facing puffs: one quad per particle (position, size, alpha).
inline constexpr const char* kSmokeVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iParticle;
layout(location = 2) in float iAlpha;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uLightDirection;
out vec3 vWorld;
out float vSunSide;
out vec2 vCorner;
out float vAlpha;
void main() {
    vec3 world = iParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iParticle.w;
    vWorld = world;
    vCorner = aCorner * 2.0;
    vAlpha = iAlpha;
    // How far this corner of the puff faces the sun on screen.
    vec2 sunOnScreen = vec2(dot(-uLightDirection, uCameraRight), dot(-uLightDirection, uCameraUp));
    vSunSide = dot(aCorner * 2.0, sunOnScreen);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSmokeFragment = R"(
in vec3 vWorld;
in vec2 vCorner;
in float vAlpha;
in float vSunSide;
uniform vec3 uSmokeLit;
uniform vec3 uSmokeShade;
out vec4 fragColor;
vec3 ApplyFog(vec3 color, vec3 world);
void main() {
    float a = vAlpha * (1.0 - smoothstep(0.2, 1.0, length(vCorner)));
    // Brighter on the side the sun shines on, in the sky's shade on the other.
    vec3 c = mix(uSmokeShade, uSmokeLit, clamp(0.55 + 0.45 * vSunSide, 0.0, 1.0));
    fragColor = vec4(ApplyFog(c, vWorld), a);
}
)";

}  // namespace td::shaders
