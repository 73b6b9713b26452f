#pragma once

namespace dw {

/// Registers the render area: its components, the window and render modules, and the resource
/// kinds "mesh", "texture", "sprite", "font" and "material" plus ".png", ".jpg" and ".ttf" files.
void RegisterRender();

}  // namespace dw
