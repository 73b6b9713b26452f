#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace dw {

/// A polyline drawn as a band facing the camera: positions, a width and a colour that run from
/// the start to the end of the line.
class LineRenderer : public Behaviour {
public:
    ~LineRenderer() override;

    /// Number of points.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Changes the number of points (new ones at the origin).
    void SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0); }
    /// The point at `index` (the origin when out of range).
    glm::vec3 GetPosition(int index) const;
    /// Moves the point at `index`; out of range is ignored.
    void SetPosition(int index, const glm::vec3& position);
    /// Every point.
    const std::vector<glm::vec3>& positions() const { return positions_; }
    /// Replaces every point.
    void SetPositions(const std::vector<glm::vec3>& positions) { positions_ = positions; }
    /// Width at the first point, in metres.
    float startWidth() const { return startWidth_; }
    /// Width at the last point, in metres.
    float endWidth() const { return endWidth_; }
    /// Sets one width for the whole line.
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    /// Sets the widths at both ends.
    void SetWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    /// Colour at the first point.
    const Color& startColor() const { return startColor_; }
    /// Colour at the last point.
    const Color& endColor() const { return endColor_; }
    /// Sets one colour for the whole line.
    void SetColor(const Color& color) { startColor_ = endColor_ = color; }
    /// Sets the colours at both ends.
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    /// True when the points are world positions; false when they are in the object's space.
    bool useWorldSpace() const { return useWorldSpace_; }
    /// Sets whether the points are world positions.
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    /// The material (its colour tints the line; null draws plain vertex colours).
    Material* sharedMaterial() const { return material_.Get(); }
    /// Sets the material.
    void SetSharedMaterial(Material* material) { material_ = material; }
    /// The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    /// Every enabled line on an active object.
    static const std::vector<LineRenderer*>& Active() { return active_; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("positions", positions_);
        v("startWidth", startWidth_);
        v("endWidth", endWidth_);
        v("startColor", startColor_);
        v("endColor", endColor_);
        v("useWorldSpace", useWorldSpace_);
        v("material", material_);
    }

private:
    std::vector<glm::vec3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
    Ref<Material> material_;
    static inline std::vector<LineRenderer*> active_;
};

}  // namespace dw
