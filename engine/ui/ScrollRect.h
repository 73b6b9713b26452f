#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectTransform.h"

namespace dw {


/// What happens when a scroll view's content is moved past its edges.
enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

/// A scroll view: the content rectangle is dragged inside the viewport, keeps moving with inertia
/// after release and slows down, and springs back (elastic) or stops (clamped) at the edges. The
/// normalised position is 0..1 per axis: 0 at the left or bottom end, 1 at the right or top end.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    /// The visible area (the scroll rect's own rectangle when unset).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovementType movementType() const { return movementType_; }
    void SetMovementType(ScrollMovementType t) { movementType_ = t; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    /// Share of the velocity kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    /// Seconds the elastic spring takes to pull the content back.
    float elasticity() const { return elasticity_; }

    /// Content velocity in units per second.
    const glm::vec2& velocity() const { return velocity_; }
    /// Stops the inertia.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    /// 0..1 per axis (0 left/bottom, 1 right/top).
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    /// Raised with the normalised position whenever the content moves.
    UiEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

    bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Drag; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("content", content_);
        v("viewport", viewport_);
        v("horizontal", horizontal_);
        v("vertical", vertical_);
        v("movementType", movementType_);
        v("elasticity", elasticity_);
        v("inertia", inertia_);
        v("decelerationRate", decelerationRate_);
        v("onValueChanged", onValueChanged_);
    }

private:
    struct Bounds {
        glm::vec2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    glm::vec2 PointerInView(const glm::vec2& screenPoint) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovementType movementType_ = ScrollMovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    UiEvent<glm::vec2> onValueChanged_;

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 notifiedPosition_{0.0f};
    bool notifiedOnce_ = false;
    int dragPointer_ = -1;
    bool dragging_ = false;
};

}  // namespace dw

DW_ENUM_NAMES(dw::ScrollMovementType, {dw::ScrollMovementType::Unrestricted, "Unrestricted"},
              {dw::ScrollMovementType::Elastic, "Elastic"}, {dw::ScrollMovementType::Clamped, "Clamped"});
