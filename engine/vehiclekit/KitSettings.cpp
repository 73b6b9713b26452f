/*
 * Holds the one shared settings object, built on first use, and derives the sound factor from it.
 */
#include "engine/vehiclekit/KitSettings.h"

#include <algorithm>
#include <cmath>

namespace dw {

KitSettings& KitSettings::Instance() {
    static KitSettings settings;
    return settings;
}

float KitSettings::SoundLevel() const {
    // NaN would pass through the clamp, so a non-finite volume reads as silence.
    if (soundMuted || !std::isfinite(soundVolume))
        return 0.0f;
    return std::clamp(soundVolume, 0.0f, 1.0f);
}

}  // namespace dw
