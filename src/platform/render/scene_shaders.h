#pragma once
// GLSL bodies of the 3D passes, in the subset GLSL 3.30 core and GLSL ES 3.00
// share (GlProgram adds the version and precision lines).

namespace td::shaders {

// Lit, fogged, instanced colour material. Paint vertices (material 0) take
// the instance's colour; the rest keep their own. Lamps (material 5) glow,
// brake lights (6) as much as the instance's emissive says.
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
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vLocal;
out float vMaterial;
out float vEmissive;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = aColor * (aMaterial < 0.5 ? iColor : vec4(1.0, 1.0, 1.0, iColor.a));
    vMaterial = aMaterial;
    vEmissive = aMaterial > 5.5 ? iEmissive : (aMaterial > 4.5 ? 1.0 : 0.0);
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec3 ApplyFog(vec3 color, vec3 world) {
    float d = uFogDensity * length(world - uCameraPosition);
    return mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vLocal;
in float vMaterial;
in float vEmissive;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
vec3 ApplyFog(vec3 color, vec3 world);
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 color = vColor.rgb * (ambient + uLightColor * diffuse);
    color = mix(color, vColor.rgb * 2.0, clamp(vEmissive, 0.0, 1.0));
    fragColor = vec4(ApplyFog(color, vWorld), vColor.a);
}
)";

// Soft round shadow on the ground, drawn with the plane mesh.
inline constexpr const char* kBlobFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x * uTanHalf.x + uUp * vNdc.y * uTanHalf.y);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kSkidVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProjection;
out vec3 vWorld;
out float vAlpha;
void main() {
    vWorld = aPosition;
    vAlpha = aAlpha;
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
out vec3 vWorld;
out vec2 vCorner;
out float vAlpha;
void main() {
    vec3 world = iParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iParticle.w;
    vWorld = world;
    vCorner = aCorner * 2.0;
    vAlpha = iAlpha;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSmokeFragment = R"(
in vec3 vWorld;
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
vec3 ApplyFog(vec3 color, vec3 world);
void main() {
    float a = vAlpha * (1.0 - smoothstep(0.2, 1.0, length(vCorner)));
    fragColor = vec4(ApplyFog(vec3(0.86, 0.86, 0.86), vWorld), a);
}
)";

}  // namespace td::shaders
