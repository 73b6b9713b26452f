/*
 * Keeps one process-wide table of 32 layer names and turns names into bit positions and back.
 * Lookups scan it in index order, so a name given to two layers resolves to the lower one.
 * Renaming affects later lookups but not masks already built.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Debug.h"

namespace dw {

namespace {

std::array<std::string, 32>& layerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    LayerMask mask;
    for (const auto& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError("Unknown layer \"" + name + "\"");
            continue;
        }
        // Layers 0 and 4 give 1 | 16 = 17; a repeated name changes nothing.
        mask.value |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
        return -1;
    auto& names = layerNames();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= 32)
        return none;
    return layerNames()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogError("Layer " + std::to_string(layer) + " is outside 0 to 31");
        return;
    }
    layerNames()[static_cast<size_t>(layer)] = name;
}

}  // namespace dw
