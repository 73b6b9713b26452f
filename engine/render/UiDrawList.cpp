#include "engine/render/UiDrawList.h"

#include <algorithm>

namespace dw {

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

void UiDrawList::Add(const UiGeometry& geometry, Texture* texture, int sortKey, const std::optional<glm::vec4>& clip) {
    if (geometry.Empty())
        return;
    if (clip && (clip->z <= clip->x || clip->w <= clip->y))
        return;  // clipped away entirely
    UiDrawCommand command;
    command.texture = texture;
    command.sortKey = sortKey;
    command.clipped = clip.has_value();
    if (clip)
        command.clip = *clip;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = static_cast<uint32_t>(geometry.indices.size());
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), geometry.vertices.begin(), geometry.vertices.end());
    for (uint32_t index : geometry.indices)
        indices_.push_back(base + index);
    commands_.push_back(command);
}

std::vector<UiDrawCommand> UiDrawList::SortedCommands() const {
    std::vector<UiDrawCommand> sorted = commands_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UiDrawCommand& a, const UiDrawCommand& b) { return a.sortKey < b.sortKey; });
    return sorted;
}

void UiDrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace dw
