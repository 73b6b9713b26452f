/*
 * Holds the GLSL ES text for drawing meshes, the sky and the UI as constant strings. A vertex
 * stage and the fragment stage linked with it must agree on the names and types of the values
 * passed between them, such as vUv and vColor. GLSL wants the #version line first, which is why
 * each raw literal opens right before it with no line break.
 */
#include "engine/render/ShaderSources.h"

namespace dw::ShaderSources {

// With uObjectScale.x above 0 the mesh's own uv is dropped and the position in metres is projected
// along the largest part of the object-space normal: a normal of (0, 1, 0) takes xz, (1, 0, 0)
// takes zy and (0, 0, 1) takes xy. On a tie y wins, then x, so a 45 degree face still gets one
// definite projection. uUvTransform applies to both kinds of coordinates.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec3 uObjectScale;  // > 0: coordinates in object metres, projected along the main normal axis
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vec2 uv = aUv;
    if (uObjectScale.x > 0.0) {
        vec3 metres = aPosition * uObjectScale;
        vec3 a = abs(aNormal);
        uv = a.y >= a.x && a.y >= a.z ? metres.xz : (a.x >= a.z ? metres.zy : metres.xy);
    }
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Lightness averages four shadow comparisons half a texel off centre, so with strength 0.7 a fully
// covered point keeps 0.3 of the light; points beyond the map's sides or far end count as lit. The
// 0.0015 taken from the depth keeps a surface from shadowing itself. The highlight's exponent runs
// from 4 at smoothness 0 to 1024 at 1. Shadow dims the diffuse light and the highlight but not the
// ambient, and fog goes on last: with a range of 45 to 160, a point 102.5 metres away is half fog.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;        // from the sky, on surfaces facing up
uniform vec3 uGroundAmbient;  // bounced from the ground, on surfaces facing down
uniform float uShadowStrength;  // 0 with no shadow map
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform float uSmoothness;  // 0 matte .. 1 glossy
uniform float uSpecular;    // strength of the highlight
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end in metres; no fog when end <= start
out vec4 fragColor;
float Lightness() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; y += 2)
        for (int x = -1; x <= 1; x += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - 0.0015));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float shade = Lightness();
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 h = normalize(v - uLightDirection);
    float power = exp2(2.0 + uSmoothness * 8.0);
    // Tighter highlights are brighter, so a glossy surface does not look dimmer than a matte one.
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), power) * mix(0.3, 3.0, uSmoothness) : 0.0;
    vec3 color = albedo.rgb * (ambient + uLightColor * diffuse * shade) +
                 uLightColor * (highlight * uSpecular * shade);
    if (uFogRange.y > uFogRange.x)
        color = mix(color, uFogColor, clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0));
    fragColor = vec4(color, albedo.a);
}
)";

// Lighting, shadow and fog play no part here, so the normal, light position and world position
// from the mesh stage are declared but not read.
const char* const kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * uColor * vColor;
}
)";

// The depth comes from gl_Position in the vertex stage; the white written here is a constant and
// carries no information.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1,
// 3), a triangle that covers the whole screen. The view direction at a corner is its far-plane
// point minus its near-plane point, both brought back to world space. With z equal to w the depth
// lands on the far end of the range.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    // Normalised here: far-plane distances squared overflow a medium-precision fragment stage.
    vDirection = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both branches give uHorizon at up = 0, so no seam shows there. The power 0.6 makes the sky leave
// the horizon colour quickly: at up = 0.5 it is already about 66 percent uTop. Below the horizon
// the ground colour is complete at up = -1/6. The direction is normalised again because
// interpolation shortens it.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    float up = normalize(vDirection).y;
    fragColor = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.6)) : mix(uHorizon, uGround, min(-up * 6.0, 1.0));
}
)";

// Pixel (0, 0) maps to the bottom-left corner (-1, -1), so y grows upwards; on a 1280 by 720
// screen, (640, 360) lands in the centre. All vertices share depth 0.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texel reads as (r, 0, 0, 1), which would draw red and opaque; uCoverage moves r
// into the alpha instead. Coverage 0.5 under a vertex alpha of 0.8 gives alpha 0.4.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform bool uCoverage;  // a one-channel texture: white, its red channel the alpha
out vec4 fragColor;
void main() {
    vec4 texel = texture(uMainTex, vUv);
    fragColor = (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel) * vColor;
}
)";

}  // namespace dw::ShaderSources
