/*
 * Places child rectangles in a row or column, with one algorithm for both directions: MainAxis
 * picks the index (0 for x, 1 for y) used for sizes, padding and alignment. PreferredSize adds up
 * what the children need, while ApplyLayout fits them into the rectangle the group has.
 * ApplyLayout first settles sizes along the main axis and shares out free space, then walks the
 * children with a cursor and writes anchors, size and position. Both use the same child list and
 * size rules, so measuring and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HierarchyPath.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace dw {

// Inactive children and those without a rectangle take no space. A LayoutElement can opt its child
// out only while it is live.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject()->children()) {
        auto* rt = child->transform()->AsRectTransform();
        if (!rt || !child->activeInHierarchy())
            continue;
        if (auto* element = child->GetComponent<LayoutElement>();
            element && element->isLive() && element->ignoreLayout())
            continue;
        children.push_back(rt);
    }
    return children;
}

float HorizontalOrVerticalLayoutGroup::PaddingStart(int axis) const {
    return static_cast<float>(std::max(0, axis == 0 ? padding_.left : padding_.top));
}

float HorizontalOrVerticalLayoutGroup::PaddingTotal(int axis) const {
    return axis == 0 ? static_cast<float>(std::max(0, padding_.left) + std::max(0, padding_.right))
                     : static_cast<float>(std::max(0, padding_.top) + std::max(0, padding_.bottom));
}

// A controlled child gets its preferred size, with a negative "no opinion" counted as 0; any other
// child keeps the size it has now.
float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis, bool controlled) const {
    if (!controlled)
        return child.rect().size[axis];
    return std::max(0.0f, LayoutElement::SizesOf(*child.gameObject(), axis).y);
}

// Logs only the first problem of this group, since layout can run again and again, but returns the
// condition every time so that callers can still act on it.
bool HorizontalOrVerticalLayoutGroup::Report(bool bad, const std::string& problem) {
    if (bad && !reported_) {
        reported_ = true;
        Debug::LogError("Layout group on " + HierarchyPath(*gameObject()) + ": " + problem);
    }
    return bad;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    int main = MainAxis();
    bool control[2] = {childControlWidth_, childControlHeight_};
    std::vector<RectTransform*> children = LaidOutChildren();
    glm::vec2 size(PaddingTotal(0), PaddingTotal(1));
    float along = 0.0f, across = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        // Spacing goes between children only. In a row with padding 5 on all sides, spacing 10 and
        // children of 30 by 20 and 40 by 25, the result is 90 by 35.
        along += ChildSize(*children[i], main, control[main]) + (i > 0 ? spacing_ : 0.0f);
        across = std::max(across, ChildSize(*children[i], 1 - main, control[1 - main]));
    }
    size[main] += along;
    size[1 - main] += across;
    return size;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto* self = transform()->AsRectTransform();
    if (!self)
        return;
    Report(padding_.left < 0 || padding_.right < 0 || padding_.top < 0 || padding_.bottom < 0,
           "negative padding is treated as 0");
    int main = MainAxis();
    int cross = 1 - main;
    bool control[2] = {childControlWidth_, childControlHeight_};
    bool expand[2] = {childForceExpandWidth_, childForceExpandHeight_};
    glm::vec2 groupSize = self->rect().size;
    glm::vec2 available(groupSize.x - PaddingTotal(0), groupSize.y - PaddingTotal(1));
    if (Report(available.x < 0 || available.y < 0,
               "the rectangle is smaller than its padding (negative size)"))
        available = glm::max(available, glm::vec2(0.0f));
    std::vector<RectTransform*> children = LaidOutChildren();
    // The n - 1 below is unsigned and would wrap around for an empty list.
    if (children.empty())
        return;

    // Sizes along the main axis, with the free space handed out.
    size_t n = children.size();
    std::vector<float> size(n), cell(n), flexible(n);
    float used = spacing_ * static_cast<float>(n - 1);
    float totalFlexible = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        size[i] = ChildSize(*children[i], main, control[main]);
        glm::vec3 sizes = LayoutElement::SizesOf(*children[i]->gameObject(), main);
        // Force expand gives a child a weight of at least 1; a larger flexible size of its own
        // still counts.
        flexible[i] = std::max(sizes.z, expand[main] ? 1.0f : 0.0f);
        totalFlexible += flexible[i];
        used += size[i];
    }
    // With 300 available, spacing 10 and children of 100 and 50 with weight 1 each, 140 is free
    // and each cell gains 70, becoming 170 and 120. When free is negative nothing shrinks and the
    // children run past the end.
    float free = available[main] - used;
    for (size_t i = 0; i < n; ++i) {
        cell[i] = size[i];
        if (free > 0 && totalFlexible > 0) {
            float share = free * flexible[i] / totalFlexible;
            // A child whose size is not controlled keeps it and only its cell grows; the slack is
            // used for alignment inside the cell.
            if (control[main])
                size[i] += share;
            cell[i] += share;
        }
    }
    float total = spacing_ * static_cast<float>(n - 1);
    for (float c : cell)
        total += c;
    // Alignment along the main axis: fraction of the leftover from the start (left or top).
    float mainFraction =
        main == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
    float crossFraction =
        cross == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
    // Leftover space remains only when no child could take it. The clamp keeps overflowing content
    // starting at the padding instead of before it.
    float cursor = PaddingStart(main) + std::max(0.0f, available[main] - total) * mainFraction;

    for (size_t i = 0; i < n; ++i) {
        RectTransform& child = *children[i];
        glm::vec2 childSize;
        childSize[main] = size[i];
        float crossSize = ChildSize(child, cross, control[cross]);
        if (control[cross]) {
            glm::vec3 sizes = LayoutElement::SizesOf(*child.gameObject(), cross);
            // A child that can stretch fills the cross axis; otherwise its preferred size is cut
            // to the space available.
            if (expand[cross] || sizes.z > 0)
                crossSize = available[cross];
            else
                crossSize = std::min(crossSize, available[cross]);
        }
        childSize[cross] = crossSize;
        // Position of the child's top-left corner, measured from the group's top-left, y down.
        glm::vec2 fromTopLeft;
        fromTopLeft[main] = cursor + (cell[i] - size[i]) * mainFraction;
        fromTopLeft[cross] = PaddingStart(cross) + (available[cross] - crossSize) * crossFraction;
        cursor += cell[i] + spacing_;

        glm::vec2 topLeft(0.0f, 1.0f);
        if (child.anchorMin() != topLeft || child.anchorMax() != topLeft) {
            // The size is read before the anchors change, because moving them alters the
            // rectangle. With both anchors on one point the size delta is the size itself, so
            // writing it back keeps the child as large as it was.
            glm::vec2 keep = child.rect().size;
            child.SetAnchorMin(topLeft);
            child.SetAnchorMax(topLeft);
            child.SetSizeDelta(keep);
        }
        glm::vec2 delta = child.sizeDelta();
        // Only controlled axes are written; on the others the child's own size stands.
        if (control[0])
            delta.x = childSize.x;
        if (control[1])
            delta.y = childSize.y;
        if (delta != child.sizeDelta())
            child.SetSizeDelta(delta);
        glm::vec2 actual = child.rect().size;
        // Converts the top-left corner to the pivot's position, with y negated because UI space
        // points up. A corner at (20, 10), size 100 by 40 and a centred pivot give (70, -30).
        glm::vec2 position(fromTopLeft.x + actual.x * child.pivot().x,
                           -(fromTopLeft.y + actual.y * (1.0f - child.pivot().y)));
        if (position != child.anchoredPosition())
            child.SetAnchoredPosition(position);
    }
}

}  // namespace dw
