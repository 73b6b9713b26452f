/*
 * Starts tweens on UI components by handing Tween::To the component, a getter, a setter, the end
 * value and the duration, so each change goes through the component's setter.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace dw {

TweenHandle UiTweens::AnchorPos(RectTransform& rect, const glm::vec2& to, float duration) {
    return Tween::To(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to,
                     duration);
}

TweenHandle UiTweens::AnchorPos3D(RectTransform& rect, const glm::vec3& to, float duration) {
    return Tween::To(rect, &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D, to,
                     duration);
}

TweenHandle UiTweens::Alpha(Graphic& graphic, float to, float duration) {
    return Tween::To(
        graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // The current colour is read afresh at each step and only its alpha replaced, so
            // changes made to red, green or blue while the fade runs are kept.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        to, duration);
}

TweenHandle UiTweens::Fill(UiImage& image, float to, float duration) {
    return Tween::To(image, &UiImage::fillAmount, &UiImage::SetFillAmount, to, duration);
}

}  // namespace dw
