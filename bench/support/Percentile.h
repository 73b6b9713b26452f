#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace dw::bench {

/// The sample at `fraction` (0 the least, 0.5 the median, 1 the largest) of `samples`, by rank;
/// 0 when there are none.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0.0;
    const auto at =
        static_cast<size_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

}  // namespace dw::bench
