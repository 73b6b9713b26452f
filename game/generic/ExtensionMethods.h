#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <vector>

#include "game/generic/AnchorPresets.h"
#include "game/generic/PivotPresets.h"

namespace dw {
class NavMeshAgent;
class RectTransform;
class Transform;
}  // namespace dw

namespace Velmora::Dentwork::Generic {

/// Class-level helpers over engine types: rectangle anchors and pivots by preset, the safe area,
/// a search by name in a hierarchy, array-to-list copies and what is left of an agent's path.
class ExtensionMethods {
public:
    /// Sets the anchored position to (offsetX, offsetY), then the anchors `allign` names; a value
    /// with no anchors of its own (BottomStretch, or none of the presets) leaves the anchors alone.
    static void SetAnchor(dw::RectTransform& source, AnchorPresets allign, int32_t offsetX = 0,
                          int32_t offsetY = 0);
    /// Sets the pivot `preset` names; a value that is none of the presets changes nothing.
    static void SetPivot(dw::RectTransform& source, PivotPresets preset);
    /// Fits the anchors to the screen's safe area (fractions of the screen); offsets stay as they are.
    static void ApplySafeAreaScreenBounds(dw::RectTransform& source);
    /// The first transform, depth first starting with `trans` itself, whose object is named `name`
    /// exactly; null when there is none.
    static dw::Transform* FindInChildren(dw::Transform& trans, const std::string& name);
    /// A new list with the elements of `array` in order.
    template <std::ranges::input_range Array>
    static std::vector<std::ranges::range_value_t<Array>> ToList(const Array& array) {
        return {std::ranges::begin(array), std::ranges::end(array)};
    }
    /// The length of the agent's current path from its first corner to its last (0 for a single
    /// corner), or -1 while the path is pending, when there is none or when it has no corners.
    static float GetPathRemainingDistance(const dw::NavMeshAgent& navMeshAgent);
};

}  // namespace Velmora::Dentwork::Generic
