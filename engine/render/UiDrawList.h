#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"

namespace dw {

/// One batch of UI triangles: a texture (none draws plain colour), an optional clip rectangle and
/// the canvas sort key.
struct UiDrawCommand {
    Ref<Texture> texture;
    int sortKey = 0;
    /// Clip rectangle in screen pixels (xMin, yMin, xMax, yMax), when `clipped`.
    glm::vec4 clip{0.0f};
    bool clipped = false;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// The UI geometry of one frame. The UI toolkit fills it during its Render (before the render
/// module's), or leaves a fill to run when the list is first drawn (a headless frame that nobody
/// draws never builds it); the render module draws it over the 3D picture, then empties it.
/// Commands are drawn by ascending sort key, and in the order they were added within one key.
class UiDrawList {
public:
    /// The list of the current frame.
    static UiDrawList& Frame();

    /// Adds `geometry` drawn with `texture` (null for plain colour) at `sortKey`, clipped to
    /// `clip` (xMin, yMin, xMax, yMax in screen pixels) when given. Empty geometry is skipped.
    void Add(const UiGeometry& geometry, Texture* texture, int sortKey,
             const std::optional<glm::vec4>& clip = std::nullopt);
    /// Every command in drawing order.
    std::vector<UiDrawCommand> SortedCommands() const;
    /// Commands in the order they were added.
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    /// Every vertex added this frame.
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    /// Every index added this frame (into vertices()).
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// True when nothing was added.
    bool Empty() const { return commands_.empty(); }
    /// Forgets everything, a fill left for later too (the render module does this after drawing).
    void Clear();
    /// Leaves the rest of the list to `fill`, which adds to it when Fill() is first called.
    void FillLater(std::function<void(UiDrawList&)> fill) { fill_ = std::move(fill); }
    /// Runs the fill left by FillLater, once; readers call it before they read.
    void Fill();

private:
    std::vector<UiDrawCommand> commands_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::function<void(UiDrawList&)> fill_;
};

}  // namespace dw
