/*
 * Computes a canvas scale from the screen size, blending the axis ratios as logarithms. With
 * reference 1920x1080, screen 3840x1080 and match 0.5, the logs are 1 and 0, giving 2^0.5, about
 * 1.41.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace dw {

float CanvasScaler::ScaleFactorFor(const glm::vec2& screenSize) const {
    if (uiScaleMode_ == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Keeps zero and negative sizes out of the division and logarithm.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace dw
