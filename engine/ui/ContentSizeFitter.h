#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumTraits.h"
#include "engine/ui/LayoutController.h"

namespace dw {

/// Which size a content size fitter gives its rectangle along one axis.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to what its content asks for: the layout group's children, or the
/// graphic's preferred size (a text's measured size).
class ContentSizeFitter : public Behaviour, public LayoutController {
public:
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m) { horizontalFit_ = m; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m) { verticalFit_ = m; }

    Phase LayoutPhase() const override { return Phase::FitSize; }
    void ApplyLayout() override;

    template <class V>
    void Reflect(V& v) {
        v("horizontalFit", horizontalFit_);
        v("verticalFit", verticalFit_);
    }

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace dw

DW_ENUM_NAMES(dw::FitMode, {dw::FitMode::Unconstrained, "Unconstrained"}, {dw::FitMode::MinSize, "MinSize"},
              {dw::FitMode::PreferredSize, "PreferredSize"});
