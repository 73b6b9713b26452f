#pragma once

#include <cstdint>

namespace dw {

/// Game time. Set by the engine each frame; inside fixed steps deltaTime is the fixed step.
class Time {
public:
    /// Seconds of scaled game time since the last frame (the fixed step inside fixed steps).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Unscaled seconds since the last frame.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// The fixed step in seconds (0.02 unless changed).
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Changes the fixed step.
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0001f ? seconds : 0.0001f; }
    /// Scaled game time in seconds since start (the fixed-step time inside fixed steps).
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    /// Scaled time of the current or last fixed step.
    static double fixedTime() { return fixedTime_; }
    /// Unscaled seconds since start.
    static double unscaledTime() { return unscaledTime_; }
    /// Factor from real to game time; 0 pauses game time.
    static float timeScale() { return timeScale_; }
    /// Sets the time scale (negative values become 0).
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Frames run since start.
    static uint64_t frameCount() { return frameCount_; }
    /// True while the engine runs fixed steps.
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    static void Reset();
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace dw
