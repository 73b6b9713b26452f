#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumTraits.h"

namespace dw {

/// How a canvas scaler turns the screen size into a scale factor.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Scales a root canvas so that a layout made for the reference resolution fits every screen.
/// In ScaleWithScreenSize mode the factor blends the width and height ratios logarithmically,
/// `matchWidthOrHeight` 0 following the width, 1 the height.
class CanvasScaler : public Behaviour {
public:
    /// Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFactorFor(const glm::vec2& screenSize) const;

    CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(CanvasScaleMode mode) { uiScaleMode_ = mode; }
    /// The resolution the layout was made for.
    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& r) { referenceResolution_ = r; }
    /// 0 matches the width, 1 the height, in between blends.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

    template <class V>
    void Reflect(V& v) {
        v("uiScaleMode", uiScaleMode_);
        v("referenceResolution", referenceResolution_);
        v("matchWidthOrHeight", matchWidthOrHeight_);
        v("scaleFactor", scaleFactor_);
    }

private:
    CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.5f;
    float scaleFactor_ = 1.0f;
};

}  // namespace dw

DW_ENUM_NAMES(dw::CanvasScaleMode, {dw::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
              {dw::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
