/*
 * Collects a frame's UI triangles into one shared vertex and index array, plus commands that each
 * cover a consecutive range of indices. Add appends and merges, SortedCommands orders a copy for
 * drawing, and Clear resets the list for the next frame. A deferred fill must run through Fill
 * before the arrays are read.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <utility>

namespace dw {

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

void UiDrawList::Add(const UiGeometry& geometry, Texture* texture, int sortKey,
                     const std::optional<glm::vec4>& clip) {
    if (geometry.Empty())
        return;
    if (clip && (clip->z <= clip->x || clip->w <= clip->y))
        return;  // clipped away entirely
    // Incoming indices count from the geometry's own first vertex, so they move up by the vertices
    // already stored: after 8 vertices, 0, 1, 2 become 8, 9, 10.
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), geometry.vertices.begin(), geometry.vertices.end());
    const size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + geometry.indices.size());
    std::transform(geometry.indices.begin(), geometry.indices.end(),
                   indices_.begin() + static_cast<long>(firstIndex),
                   [base](uint32_t index) { return base + index; });
    auto count = static_cast<uint32_t>(geometry.indices.size());
    // Geometry drawn like the one before it joins that one's command: one draw call for a run of
    // quads sharing a texture and a clip.
    if (!commands_.empty()) {
        // Only the newest command can grow: its index range ends where the new indices begin, and
        // joining an older one would change the drawing order.
        UiDrawCommand& last = commands_.back();
        if (last.texture.Get() == texture && last.sortKey == sortKey && last.clipped == clip.has_value() &&
            (!clip || last.clip == *clip)) {
            last.indexCount += count;
            return;
        }
    }
    UiDrawCommand command;
    command.texture = texture;
    command.sortKey = sortKey;
    command.clipped = clip.has_value();
    if (clip)
        command.clip = *clip;
    command.firstIndex = static_cast<uint32_t>(indices_.size()) - count;
    command.indexCount = count;
    commands_.push_back(command);
}

std::vector<UiDrawCommand> UiDrawList::SortedCommands() const {
    std::vector<UiDrawCommand> sorted = commands_;
    // The sort must be stable to keep equal keys in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UiDrawCommand& a, const UiDrawCommand& b) { return a.sortKey < b.sortKey; });
    return sorted;
}

void UiDrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    fill_ = nullptr;
}

void UiDrawList::Fill() {
    // Emptying fill_ before the call makes a nested Fill do nothing and lets the callback call
    // Clear without destroying itself while it runs.
    if (auto fill = std::exchange(fill_, nullptr))
        fill(*this);
}

}  // namespace dw
