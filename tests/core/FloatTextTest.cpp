/*
 * Holds ShortestTextPrintf to the text std::to_chars gives, for doubles and floats, including
 * negative zero, the smallest denormals and the largest finite values.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string ToChars(double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the returned end pointer sets the length.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ToChars(float value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The printf fallback of the web build must write what to_chars writes: saved files and logs
// are compared byte for byte across builds.
TEST(FloatTextTest, PrintfFallbackWritesWhatToCharsWrites) {
    const double values[] = {
        0.0,    -0.0,     1.0,  -1.0,     2.5,   0.1,     1.0 / 3.0,
        2500.0, 1234.5,   1e5,  123456.0, 1e-5,  0.00012, 5e-324,
        1e300,  -7.25e-7, 1e21, 1e22,     100.0, 12e3,    std::numeric_limits<double>::max()};
    for (double v : values) {
        EXPECT_EQ(dw::detail::ShortestTextPrintf(v, false), ToChars(v)) << v;
        // The shortest text depends on the type: 0.1f widened to a double would need
        // 0.10000000149011612. Values too large for a float, such as 1e300, are left out by the
        // finite check.
        float f = static_cast<float>(v);
        if (std::isfinite(f)) {
            EXPECT_EQ(dw::detail::ShortestTextPrintf(f, true), ToChars(f)) << f;
        }
    }
    for (float f : {0.8f, 0.15f, 16777216.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.3f, 9.999999e-4f})
        EXPECT_EQ(dw::detail::ShortestTextPrintf(f, true), ToChars(f)) << f;
}

}  // namespace
