#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/UiDrawKey.h"

namespace dw {

class Canvas;
class RectTransform;
class UiDrawList;

/// Base of everything a canvas draws: a colour and whether it catches pointers.
class Graphic : public Behaviour {
public:
    /// The colour, alpha included; multiplied into what the graphic draws.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Whether pointers stop at this graphic (a transparent full-screen one still blocks).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    /// A colour multiplied in by a selectable's visual state (white when none).
    const Color& stateTint() const { return stateTint_; }
    void SetStateTint(const Color& c) { stateTint_ = c; }
    /// The colour the graphic draws with: its own colour times the state tint.
    Color DrawColor() const;

    /// The object's rectangle transform, or null when it has a plain transform.
    RectTransform* rectTransform() const;
    /// The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    /// True when the screen point lies on this graphic and no clipping rectangle above hides it.
    bool Raycast(const glm::vec2& screenPoint) const;
    /// True when a clipping rectangle above hides the screen point.
    bool IsClippedAt(const glm::vec2& screenPoint) const;

    /// The size the graphic would like for layout, or negative components when it has no opinion.
    virtual glm::vec2 PreferredSize() const { return {-1.0f, -1.0f}; }
    /// Adds what the graphic draws to `list`, in screen pixels.
    virtual void Draw(UiDrawList& list) const { (void)list; }
    /// Adds what the graphic draws to `list` clipped to `clip` (the masks' rectangle the UI pass
    /// worked out), reusing the last drawing's triangles when nothing they depend on changed.
    void DrawCached(UiDrawList& list, const std::optional<glm::vec4>& clip) const;

    /// The clipping rectangle of the masks above, in screen pixels (xMin, yMin, xMax, yMax), or
    /// nothing when no mask clips this graphic.
    std::optional<glm::vec4> ClipRect() const;

    template <class V>
    void Reflect(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget_);
    }

protected:
    /// Moves geometry made in this object's local space (its rectangle's units) to the screen and
    /// adds it to `list`, clipped by the masks above.
    void Emit(UiDrawList& list, UiGeometry& local, Texture* texture) const;
    /// This object's rectangle as (x, y, width, height) in its local space.
    glm::vec4 LocalRect() const;
    /// Adds every input of Draw besides the rectangle, the pose and the clipping (which the base
    /// adds) to `key`; an override adds its own fields after calling this one.
    virtual void PutDrawKey(UiDrawKey& key) const;

private:
    /// What one Emit of the last drawing added, kept for the next frames.
    struct Piece {
        UiGeometry geometry;
        Ref<Texture> texture;
        bool textured = false;
        std::optional<glm::vec4> clip;
    };
    bool ReplayPieces(UiDrawList& list) const;

    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
    mutable UiDrawKey drawKey_, nextKey_;
    mutable std::vector<Piece> pieces_;
    mutable bool piecesValid_ = false;
    mutable bool capturing_ = false;
    mutable const std::optional<glm::vec4>* passClip_ = nullptr;
};

}  // namespace dw
