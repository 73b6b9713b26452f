#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// The engine fixture plus shortcuts for tween tests. Frames are 1/60 s, so a tween started before
/// frame 1 has played n/60 s after frame n.
class TweenFixture : public EngineFixture {
protected:
    TweenSystem& system() { return *engine->GetModule<TweenSystem>(); }
    Transform& MakeTransform(const char* name = "t", GameObject* parent = nullptr) {
        return *Make(name, parent)->transform();
    }
    /// Frames run since the engine started.
    static int Frame() { return static_cast<int>(Time::frameCount()); }
    /// Warning lines seen so far that contain `text`.
    int WarningCount(const std::string& text) const { return log->Count(LogLevel::Warning, text); }
};

/// Runs a function in every Update (game code calling the tween library from its frame).
struct UpdateHook : Behaviour {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};

/// Component-wise closeness of two vectors.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

/// True when two rotations turn every vector alike (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                               float tolerance = 1e-4f) {
    if (1.0f - std::abs(glm::dot(a, b)) <= tolerance)
        return ::testing::AssertionSuccess();
    glm::vec3 ea = EulerFromQuat(a), eb = EulerFromQuat(b);
    return ::testing::AssertionFailure()
           << "rotation with Euler angles (" << ea.x << ", " << ea.y << ", " << ea.z << ") is not (" << eb.x
           << ", " << eb.y << ", " << eb.z << ")";
}

}  // namespace dw::test
