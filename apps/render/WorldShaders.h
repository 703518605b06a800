#pragma once

// The battlefield's shaders, OpenGL ES 3.0.
namespace WorldShaders {

// Instanced shapes: unit mesh scaled per instance (a capsule's caps pushed apart by its straight
// length), Lambert lighting per vertex.
inline constexpr const char* ShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aScale;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uTowardLight;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 local = aPosition * aScale.xyz + vec3(0.0, aCap * aScale.w * 0.5, 0.0);
    // Exact for uniformly scaled objects, which is what the game makes.
    vec3 normal = mat3(model) * (aNormal / max(aScale.xyz, vec3(1e-6)));
    float length2 = dot(normal, normal);
    normal = length2 > 1e-12 ? normal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
    float light = min(1.0, uAmbient + uDiffuse * max(dot(normal, uTowardLight), 0.0));
    vColor = vec4(aColor.rgb * light, aColor.a);
    gl_Position = uViewProjection * model * vec4(local, 1.0);
}
)";

inline constexpr const char* ShapeFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Shadow discs: a ground quad per instance, dark in the middle and fading out to its rim.
inline constexpr const char* ShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vec3 world = aBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aBlob.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* ShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    fragColor = vec4(0.0, 0.0, 0.0, uStrength * fade);
}
)";

} // namespace WorldShaders
