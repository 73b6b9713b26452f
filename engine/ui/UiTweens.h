#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace dw {

class Graphic;
class RectTransform;
class UiImage;

/// Tweens of UI properties: anchored position, alpha and image fill. Each tween's target is the
/// component it changes, so IsTweening/KillAll and destroyed targets work as for any tween.
class UiTweens {
public:
    /// Moves the anchored position to `to` in `duration` seconds.
    static TweenHandle AnchorPos(RectTransform& rect, const glm::vec2& to, float duration);
    /// Moves the anchored position including z.
    static TweenHandle AnchorPos3D(RectTransform& rect, const glm::vec3& to, float duration);
    /// Fades the graphic's colour alpha to `to` (0 to 1).
    static TweenHandle Alpha(Graphic& graphic, float to, float duration);
    /// Changes the image's fill amount to `to` (0 to 1).
    static TweenHandle Fill(UiImage& image, float to, float duration);
};

}  // namespace dw
