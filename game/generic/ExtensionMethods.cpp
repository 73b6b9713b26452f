/*
 * Places UI rectangles, searches a transform hierarchy and measures navigation paths, keeping no
 * state between calls. Presets go through lookup functions that return an empty optional for a
 * value without an entry, and the setters write the property only when the lookup gave one. The
 * safe area starts in pixels, is logged in that form and is then divided by the screen size,
 * because anchors are fractions.
 */
#include "game/generic/ExtensionMethods.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NavMeshAgent.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Velmora::Dentwork::Generic {

namespace {

using Anchors = std::pair<glm::vec2, glm::vec2>;

// Gives the minimum and maximum anchor as fractions of the parent, with y pointing up. Equal
// corners pin the rectangle to a point, while corners that differ on an axis stretch it along that
// axis: VertStretchLeft runs from (0, 0) to (0, 1), the full height at the left edge. The switch
// has no default, so a number outside the enum also reaches the empty result.
std::optional<Anchors> AnchorsOf(AnchorPresets preset) {
    switch (preset) {
        case AnchorPresets::TopLeft:
            return Anchors{{0.0f, 1.0f}, {0.0f, 1.0f}};
        case AnchorPresets::TopCenter:
            return Anchors{{0.5f, 1.0f}, {0.5f, 1.0f}};
        case AnchorPresets::TopRight:
            return Anchors{{1.0f, 1.0f}, {1.0f, 1.0f}};
        case AnchorPresets::MiddleLeft:
            return Anchors{{0.0f, 0.5f}, {0.0f, 0.5f}};
        case AnchorPresets::MiddleCenter:
            return Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPresets::MiddleRight:
            return Anchors{{1.0f, 0.5f}, {1.0f, 0.5f}};
        case AnchorPresets::BottomLeft:
            return Anchors{{0.0f, 0.0f}, {0.0f, 0.0f}};
        case AnchorPresets::BottonCenter:
            return Anchors{{0.5f, 0.0f}, {0.5f, 0.0f}};
        case AnchorPresets::BottomRight:
            return Anchors{{1.0f, 0.0f}, {1.0f, 0.0f}};
        case AnchorPresets::VertStretchLeft:
            return Anchors{{0.0f, 0.0f}, {0.0f, 1.0f}};
        case AnchorPresets::VertStretchRight:
            return Anchors{{1.0f, 0.0f}, {1.0f, 1.0f}};
        case AnchorPresets::VertStretchCenter:
            return Anchors{{0.5f, 0.0f}, {0.5f, 1.0f}};
        case AnchorPresets::HorStretchTop:
            return Anchors{{0.0f, 1.0f}, {1.0f, 1.0f}};
        case AnchorPresets::HorStretchMiddle:
            return Anchors{{0.0f, 0.5f}, {1.0f, 0.5f}};
        case AnchorPresets::HorStretchBottom:
            return Anchors{{0.0f, 0.0f}, {1.0f, 0.0f}};
        case AnchorPresets::StretchAll:
            return Anchors{{0.0f, 0.0f}, {1.0f, 1.0f}};
        case AnchorPresets::BottomStretch:
            break;  // has no anchors of its own
    }
    return std::nullopt;
}

// The pivot is a fraction of the rectangle's own size, with y up, so (0, 1) is its top left corner
// and (0.5, 0.5) its centre.
std::optional<glm::vec2> PivotOf(PivotPresets preset) {
    switch (preset) {
        case PivotPresets::TopLeft:
            return glm::vec2(0.0f, 1.0f);
        case PivotPresets::TopCenter:
            return glm::vec2(0.5f, 1.0f);
        case PivotPresets::TopRight:
            return glm::vec2(1.0f, 1.0f);
        case PivotPresets::MiddleLeft:
            return glm::vec2(0.0f, 0.5f);
        case PivotPresets::MiddleCenter:
            return glm::vec2(0.5f, 0.5f);
        case PivotPresets::MiddleRight:
            return glm::vec2(1.0f, 0.5f);
        case PivotPresets::BottomLeft:
            return glm::vec2(0.0f, 0.0f);
        case PivotPresets::BottomCenter:
            return glm::vec2(0.5f, 0.0f);
        case PivotPresets::BottomRight:
            return glm::vec2(1.0f, 0.0f);
    }
    return std::nullopt;
}

// The part of the screen free of notches and rounded corners, in pixels (y up). Desktop screens
// have none, so it is the whole screen; a phone's browser page reports its insets.
dw::UiRect SafeArea() {
    float left = static_cast<float>(dw::Screen::safeInsetLeft());
    float bottom = static_cast<float>(dw::Screen::safeInsetBottom());
    float width =
        static_cast<float>(dw::Screen::width() - dw::Screen::safeInsetLeft() - dw::Screen::safeInsetRight());
    // Only the bottom inset moves the origin, but both insets shorten the height: a screen 2000
    // high with 100 at the top and 60 at the bottom gives y = 60 and height = 1840.
    float height =
        static_cast<float>(dw::Screen::height() - dw::Screen::safeInsetTop() - dw::Screen::safeInsetBottom());
    // Insets that add up to more than the screen would make a size negative, so it stops at zero.
    return {{left, bottom}, {std::max(0.0f, width), std::max(0.0f, height)}};
}

std::string RectText(const dw::UiRect& r) {
    char text[128];
    // The size argument makes snprintf cut an overlong text instead of writing past the buffer.
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.min.x, r.min.y, r.size.x,
                  r.size.y);
    return text;
}

}  // namespace

void ExtensionMethods::SetAnchor(dw::RectTransform& source, AnchorPresets allign, int32_t offsetX,
                                 int32_t offsetY) {
    source.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    if (auto anchors = AnchorsOf(allign)) {
        source.SetAnchorMin(anchors->first);
        source.SetAnchorMax(anchors->second);
    }
}

void ExtensionMethods::SetPivot(dw::RectTransform& source, PivotPresets preset) {
    if (auto pivot = PivotOf(preset))
        source.SetPivot(*pivot);
}

void ExtensionMethods::ApplySafeAreaScreenBounds(dw::RectTransform& source) {
    dw::UiRect safe = SafeArea();
    dw::Debug::Log("#Tegrin Extension Safe Area Rect .... " + RectText(safe));
    glm::vec2 screen(static_cast<float>(dw::Screen::width()), static_cast<float>(dw::Screen::height()));
    // Both sizes are divisors below, and a zero would put infinities or NaN into the anchors. The
    // check follows the log line, so the rectangle is logged even when nothing is applied.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;  // no screen to fit to (a window being created or minimised)
    source.SetAnchorMin(safe.min / screen);
    // For a safe area from y = 60 to y = 1900 on a screen 2000 high, the anchors become 0.03 and
    // 0.95.
    source.SetAnchorMax(safe.max() / screen);
}

dw::Transform* ExtensionMethods::FindInChildren(dw::Transform& trans, const std::string& name) {
    if (trans.gameObject()->name() == name)
        return &trans;
    // Each child's whole subtree is searched before its next sibling, so a match deep under the
    // first child wins over a second child that has the same name.
    for (int i = 0; i < trans.childCount(); ++i) {
        if (dw::Transform* found = FindInChildren(*trans.GetChild(i), name))
            return found;
    }
    return nullptr;
}

// The -1 is smaller than every real distance, so a caller that tests for "close enough" must rule
// out negative results first.
float ExtensionMethods::GetPathRemainingDistance(const dw::NavMeshAgent& navMeshAgent) {
    const std::vector<glm::vec3>& corners = navMeshAgent.pathCorners();
    if (navMeshAgent.pathPending() || !navMeshAgent.hasPath() || corners.empty())
        return -1.0f;
    float distance = 0.0f;
    // Writing `i + 1 < size` avoids an unsigned subtraction and skips the loop for a single
    // corner. Corners (0, 0, 0), (3, 0, 0) and (3, 0, 4) add up to 3 + 4 = 7.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        distance += glm::distance(corners[i], corners[i + 1]);
    return distance;
}

}  // namespace Velmora::Dentwork::Generic
