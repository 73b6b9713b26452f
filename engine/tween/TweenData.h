#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenOptions.h"

namespace dw {

/// What a pooled tween animates.
enum class TweenKind : uint8_t {
    Value,        ///< hands the value to a callback
    Accessor,     ///< reads and writes a value of its subject through accessor functions
    Move,         ///< world position of a transform
    LocalMove,    ///< local position of a transform
    Scale,        ///< local scale of a transform
    Rotate,       ///< world rotation of a transform, by Euler angles
    LocalRotate,  ///< local rotation of a transform, by Euler angles
    Path,         ///< position (and optionally rotation) of a transform along a spline path
    Timer,        ///< nothing but time: delayed calls and sequence callbacks
    Sequence,     ///< drives child tweens on one timeline
};

/// One entry of a sequence's timeline.
struct SequenceChild {
    uint32_t slot = 0;
    double start = 0.0;  ///< seconds into the sequence
    double span = 0.0;   ///< the child's delay plus all its loops
};

/// The state of one pooled tween. Lives in the tween system's pool; reached through TweenHandle.
/// What every step reads comes first, so that a step touches two cache lines of it.
struct alignas(64) TweenData {
    static constexpr uint32_t kNoParent = 0xffffffffu;

    // Read on every step.
    double lastTime = 0.0;         ///< game time up to which the tween has been advanced
    double elapsed = 0.0;          ///< seconds played since the start, delay included
    double inverseDuration = 0.0;  ///< 1 / duration (0 for no duration), set with the duration
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  ///< cycles to play; kEndlessLoops repeats without end
    int lastLoop = 0;
    uint32_t generation = 0;
    uint32_t parent = kNoParent;  ///< the sequence that drives this tween

    TweenKind kind = TweenKind::Timer;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    PathSpace pathSpace = PathSpace::World;
    PathOrientation pathOrientation = PathOrientation::Full3D;
    bool inUse = false;
    bool killed = false;
    bool playing = true;
    bool started = false;   ///< start values have been taken (after the delay)
    bool finished = false;  ///< a sequence child that has played to its end in the current cycle
    bool relative = false;
    bool orientToPath = false;
    bool stepping = false;
    bool completeRequested = false;

    Ref<Object> subject;  ///< what the tween writes to (a Transform for the transform kinds)
    Ref<Object> target;   ///< what IsTweening and KillAll match; the subject unless set
    glm::vec4 from{0.0f};
    glm::vec4 change{0.0f};

    // Read when starting, on callbacks, or by the rarer kinds.
    double owed = 0.0;  ///< time that passed before a pause and is still to be played
    glm::vec4 to{0.0f};
    glm::quat fromRotation{1, 0, 0, 0};
    glm::quat toRotation{1, 0, 0, 0};
    SplinePath path;

    std::function<void(Object*, glm::vec4&)> read;         ///< Accessor: current value of the subject
    std::function<void(Object*, const glm::vec4&)> write;  ///< Value and Accessor: applies a value
    std::function<void(float)> onUpdate;                   ///< after each step, with the eased progress
    std::function<void()> onComplete;                      ///< once, after the last step's update
    std::vector<SequenceChild> children;
    double sequenceLastStart = 0.0;  ///< Sequence: where the last appended tween starts (for Join)
};

}  // namespace dw
