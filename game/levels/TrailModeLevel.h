#pragma once

#include <string>
#include <vector>

#include "game/levels/TrailsMode.h"

namespace Velmora::Dentwork::Levels::Core {

/// The trail description of a catalogue level: its kind, parts to crush and objectives.
class TrailModeLevel {
public:
    /// One objective shown on the level map and in the pause panel.
    class TrailObjective {
    public:
        /// The objective's text.
        std::string message;
        /// Shown as a done mark in the pause panel; only the catalogue sets it.
        bool isDone = false;

        template <class V>
        void Reflect(V& v) {
            v("message", message);
            v("isDone", isDone);
        }
    };

    /// True for a Challenge trail.
    bool IsChallengeMode() const;
    /// True for a Bonus trail.
    bool IsBonuseMode() const;
    /// Stores the number of parts to crush.
    void SetMaxCrashPartsVehicles(int maxCrashParts) { this->maxCrashParts = maxCrashParts; }

    /// The kind of trail.
    TrailsMode trailsMode = TrailsMode::None;
    /// The number of parts to crush.
    int32_t maxCrashParts = 0;
    /// The objectives, in display order.
    std::vector<TrailObjective> trailObjectives;

    template <class V>
    void Reflect(V& v) {
        v("trailsMode", trailsMode);
        v("maxCrashParts", maxCrashParts);
        v("trailObjectives", trailObjectives);
    }
};

}  // namespace Velmora::Dentwork::Levels::Core
