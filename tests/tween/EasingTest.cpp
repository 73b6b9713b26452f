/*
 * Checks Easing::Evaluate from several sides: hand-computed points on single curves, rules that
 * hold across whole families, the peak of OutBack, and input outside the normal range. The point
 * table pins down the shape of a curve, while the family rules catch mismatches between its In,
 * Out and InOut forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Easing.h"

namespace dw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms of the curves.
TEST(Easing, MatchesKnownValues) {
    // For example, OutBounce at 0.2 is still in its first arc: 7.5625 x 0.04 = 0.3025. InBounce at
    // 0.5 mirrors OutBounce, 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that,
    // 0.1171875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.03125f * std::sin(230.0f * kPi / 180.0f) / -2.0f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        {Ease::InOutBack, 0.25f, 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2.0f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumToName(c.ease) << " at " << c.t;
}

// Every curve starts at 0 and ends at 1; each In curve mirrors its Out curve; InOut passes 0.5 at
// half time. A wrong sign or swapped formula in any family breaks one of these.
TEST(Easing, EndsAndSymmetriesHoldForEveryFamily) {
    // Walks the enum's name table, so a curve added there is checked without a change here.
    for (const auto& [ease, name] : EnumTraits<Ease>::members) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << name;
    }
    // Relies on the enum order In, Out, InOut within each family, with the families following one
    // another from InSine to InBounce. Reordering the members would pair the wrong curves.
    for (int family = static_cast<int>(Ease::InSine); family <= static_cast<int>(Ease::InBounce);
         family += 3) {
        auto in = static_cast<Ease>(family), out = static_cast<Ease>(family + 1),
             inOut = static_cast<Ease>(family + 2);
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << EnumToName(inOut);
        // The mirror rule in numbers, for the quadratic family at 0.1: In gives 0.01, and Out at
        // 0.9 gives 0.99, so 1 - 0.99 matches.
        for (float t : {0.1f, 0.37f, 0.5f, 0.8f})
            EXPECT_NEAR(Easing::Evaluate(in, t), 1.0f - Easing::Evaluate(out, 1.0f - t), 1e-5f)
                << EnumToName(in) << " at " << t;
    }
}

// The standard overshoot 1.70158 makes OutBack peak at 10 %: 1.1000 at t = 0.5801 (1.0998 at 0.57).
TEST(Easing, OutBackOvershootPeak) {
    float peak = 0.0f, peakT = 0.0f;
    // Scans in steps of 0.0001, finer than the 0.001 allowed for the peak's time. Setting the
    // curve's derivative to zero gives t = 1 - 2 x 1.70158 / (3 x 2.70158), about 0.5801.
    for (int i = 0; i <= 10000; ++i) {
        float t = static_cast<float>(i) / 10000.0f;
        float v = Easing::Evaluate(Ease::OutBack, t);
        if (v > peak) {
            peak = v;
            peakT = t;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_NEAR(peakT, 0.5801f, 1e-3f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.57f), 1.0998f, 1e-4f);
}

TEST(Easing, OutOfRangeInputIsClampedAndUnknownEaseIsLinear) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::InElastic, 1.5f), 1.0f);
    // NaN compares false with everything, so an ordinary clamp can let it through; the result must
    // still be 0.
    EXPECT_EQ(Easing::Evaluate(Ease::OutQuad, std::nanf("")), 0.0f);
    auto unknown = static_cast<Ease>(200);
    EXPECT_FALSE(Easing::IsValid(unknown));
    EXPECT_FLOAT_EQ(Easing::Evaluate(unknown, 0.3f), 0.3f);
}

}  // namespace
}  // namespace dw
