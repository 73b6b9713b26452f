#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace dw {

/// The standard Penner easing curves; a tween without a named easing is Linear.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Evaluates easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1).
class Easing {
public:
    /// The overshoot of the Back curves (about 10 % for OutBack).
    static constexpr float kBackOvershoot = 1.70158f;

    /// The eased value of `t`; t is clamped to 0..1 and an unknown ease counts as Linear.
    static float Evaluate(Ease ease, float t);
    /// True for a member of Ease (values read from content or cast from numbers may not be).
    static bool IsValid(Ease ease) {
        return static_cast<uint8_t>(ease) <= static_cast<uint8_t>(Ease::InOutBounce);
    }
};

}  // namespace dw

DW_ENUM_NAMES(
    dw::Ease, {dw::Ease::Linear, "Linear"}, {dw::Ease::InSine, "InSine"}, {dw::Ease::OutSine, "OutSine"},
    {dw::Ease::InOutSine, "InOutSine"}, {dw::Ease::InQuad, "InQuad"}, {dw::Ease::OutQuad, "OutQuad"},
    {dw::Ease::InOutQuad, "InOutQuad"}, {dw::Ease::InCubic, "InCubic"}, {dw::Ease::OutCubic, "OutCubic"},
    {dw::Ease::InOutCubic, "InOutCubic"}, {dw::Ease::InQuart, "InQuart"}, {dw::Ease::OutQuart, "OutQuart"},
    {dw::Ease::InOutQuart, "InOutQuart"}, {dw::Ease::InQuint, "InQuint"}, {dw::Ease::OutQuint, "OutQuint"},
    {dw::Ease::InOutQuint, "InOutQuint"}, {dw::Ease::InExpo, "InExpo"}, {dw::Ease::OutExpo, "OutExpo"},
    {dw::Ease::InOutExpo, "InOutExpo"}, {dw::Ease::InCirc, "InCirc"}, {dw::Ease::OutCirc, "OutCirc"},
    {dw::Ease::InOutCirc, "InOutCirc"}, {dw::Ease::InElastic, "InElastic"},
    {dw::Ease::OutElastic, "OutElastic"}, {dw::Ease::InOutElastic, "InOutElastic"},
    {dw::Ease::InBack, "InBack"}, {dw::Ease::OutBack, "OutBack"}, {dw::Ease::InOutBack, "InOutBack"},
    {dw::Ease::InBounce, "InBounce"}, {dw::Ease::OutBounce, "OutBounce"},
    {dw::Ease::InOutBounce, "InOutBounce"});
