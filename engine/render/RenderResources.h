#pragma once

namespace dw {

/// The render area's resource loaders. Content documents:
///   {"kind": "mesh", "primitive": "Cube"} or {"kind": "mesh", "generator": "subdividedBox",
///    "size": [x, y, z], "segments": [x, y, z]}; both take "readable" (default true).
///   {"kind": "texture", "generator": "checker" | "gradient" | "noise", "width", "height",
///    "colorA", "colorB", "cells" (checker), "vertical" (gradient), "scale", "octaves", "seed"
///    (noise), "wrap": "Repeat" | "Clamp"}.
///   {"kind": "sprite", "texture": {"asset": …}, "rect", "border", "pixelsPerUnit"}.
///   {"kind": "material", "shader", "color", "mainTexture", "mainTextureOffset", "mainTextureScale"}.
///   {"kind": "font", "style": "Regular" | "Bold"} (DejaVu Sans) or {"kind": "font", "file": path}.
/// Files: ".png" and ".jpg" become textures, ".ttf" fonts.
class RenderResources {
public:
    /// Registers every loader with Resources.
    static void Register();
};

}  // namespace dw
