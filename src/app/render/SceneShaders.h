#pragma once

// GLSL sources of the 3D pass. Written in the common subset of GLSL 330 core and GLSL ES 3.00: the
// phone build swaps the version line ("#version 300 es" plus default precisions) and nothing else.

namespace app::shaders {

inline constexpr const char* kVersion = "#version 330 core\n";
inline constexpr const char* kShadowsOn = "#define SHADOWS 1\n";
// Light per vertex (the low quality): flat faces light the same either way, round ones a little
// less smoothly; fog stays per pixel, since a merged ground triangle can span a whole block.
inline constexpr const char* kSimpleOn = "#define SIMPLE 1\n";
// Shapes without a texture: the texel would be white, so the read is left out. On a software
// renderer the filtered read is the dearest part of a lit pixel.
inline constexpr const char* kUntexturedOn = "#define UNTEXTURED 1\n";
// Light per vertex on a shape without a texture: the lit colour itself is known per vertex, so it is
// the one colour passed on. The software renderer sets up every passed value of every triangle on
// its one serial thread; this leaves out three of them.
inline constexpr const char* kLitColorOn = "#define LIT_COLOR 1\n";
// Shapes whose model matrix is the identity (the merged city geometry, built in world space): the
// vertex stage leaves out the transform and the normal's cofactor, which the software renderer's
// one serial thread would otherwise work out for every vertex of the city.
inline constexpr const char* kInWorldOn = "#define IN_WORLD 1\n";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iUvScale;
layout(location = 9) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vColor;
#ifdef SIMPLE
// As the fragment stage declares them: a uniform of both stages has one precision.
uniform mediump vec3 uSunDir;
uniform mediump vec3 uSunColor;
uniform mediump vec3 uSkyAmbient;
uniform mediump vec3 uGroundAmbient;
#ifndef LIT_COLOR
out vec3 vLight;
#endif
#endif
#ifdef SHADOWS
uniform mat4 uStaticMap;
uniform mat4 uMovingMap;
uniform vec2 uNormalOffset;
out vec3 vStaticCoord;
out vec3 vMovingCoord;
#endif
void main() {
#ifdef IN_WORLD
  vec4 world = vec4(aPos, 1.0);
  vec3 n = normalize(aNormal);
#else
  vec4 world = iModel * vec4(aPos, 1.0);
  // The cofactor matrix turns normals as the inverse transpose does, up to a scale, at a fraction
  // of the cost of inverse() per vertex.
  mat3 m = mat3(iModel);
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cof * aNormal);
#endif
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * iUvScale;
  vColor = iColor * aTint;
#ifdef SIMPLE
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, -uSunDir), 0.0);
#ifdef LIT_COLOR
  vColor.rgb *= light;
#else
  vLight = light;
#endif
#endif
#ifdef SHADOWS
  // Looking the map up a little off the surface, along its normal, keeps lit faces from shadowing
  // themselves without pushing shadows away from their casters.
  vStaticCoord = (uStaticMap * vec4(world.xyz + n * uNormalOffset.x, 1.0)).xyz;
  vMovingCoord = (uMovingMap * vec4(world.xyz + n * uNormalOffset.y, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
#if defined(SIMPLE) && !defined(LIT_COLOR)
in vec3 vLight;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow uStaticShadow;
uniform highp sampler2DShadow uMovingShadow;
in vec3 vStaticCoord;
in vec3 vMovingCoord;
float Inside(vec3 c) {
  return step(0.0, c.x) * step(c.x, 1.0) * step(0.0, c.y) * step(c.y, 1.0) * step(c.z, 1.0);
}
float Lit(highp sampler2DShadow map, vec3 c) {
  // One filtered tap: the comparison is blended over the four nearest texels, a soft edge.
  return mix(1.0, texture(map, c), Inside(c));
}
#endif
void main() {
  // The texture's alpha says how much the shape's colour tints it (glass and frames keep their own).
#ifdef UNTEXTURED
  vec4 texel = vec4(1.0);
#else
  vec4 texel = texture(uTexture, vUv);
#endif
  vec4 base = vec4(texel.rgb * mix(vec3(1.0), vColor.rgb, texel.a), vColor.a);
#ifdef LIT_COLOR
  vec3 lit = base.rgb;
#elif defined(SIMPLE)
  vec3 lit = base.rgb * vLight;
#else
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
  if (diffuse > 0.0) {
    diffuse *= min(Lit(uStaticShadow, vStaticCoord), Lit(uMovingShadow, vMovingCoord));
  }
#endif
  // Sky light from above, light bounced off the ground from below.
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uSunColor * diffuse);
#endif
  float dist = length(vWorld - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog)), base.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// Contact shadows: a soft dark disc whose alpha falls off from the centre (texture coordinates 0..1).
inline constexpr const char* kBlobFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec2 d = vUv * 2.0 - 1.0;
  float fall = clamp(1.0 - dot(d, d), 0.0, 1.0);
  float dist = length(vWorld - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, vColor.a * fall * fall * (1.0 - fog));
}
)";

// A full-screen triangle made from gl_VertexID: the sky by view direction, with the sun's disc and
// glow.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  // On the far plane: drawn after the opaque shapes, it shades only the pixels they left empty.
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec2 vNdc;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float h = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(uBottom, uTop, sqrt(h));
  float s = max(dot(dir, -uSunDir), 0.0);
  sky += uSunColor * (pow(s, 48.0) * 0.35 + smoothstep(0.9990, 0.9995, s) * 0.8);
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace app::shaders
