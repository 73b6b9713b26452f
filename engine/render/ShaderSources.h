#pragma once

namespace dw::ShaderSources {

/// Vertex stage shared by the lit, unlit and shadow programs (attributes 0..3: position, normal,
/// uv, colour).
extern const char* const kMeshVertex;
/// Lit surfaces: one directional light with a shadow map and a highlight, hemisphere ambient and
/// distance fog.
extern const char* const kLitFragment;
/// Unlit surfaces and lines: texture × colour × vertex colour.
extern const char* const kUnlitFragment;
/// Depth only, for the shadow map.
extern const char* const kDepthFragment;
/// The sky gradient, drawn as one screen-filling triangle.
extern const char* const kSkyVertex;
/// The sky gradient's colours by view direction.
extern const char* const kSkyFragment;
/// UI vertices in screen pixels.
extern const char* const kUiVertex;
/// UI pixels: texture × vertex colour.
extern const char* const kUiFragment;

}  // namespace dw::ShaderSources
