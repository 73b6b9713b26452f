#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/vehiclekit/ReplayDents.h"

namespace dw {

class ChaseCamera;
class DamageModule;
class MeshRenderer;

/// Keeps the last seconds of a run as poses of every body in the scene, sampled each physics step
/// into a ring of fixed size, with the dents of the `focus` vehicle, and plays them back: time
/// stands still while the recorded motion is shown again (at any speed, from an orbit round
/// `focus`, the hardest hit slowed down), the vehicle denting as it did, and everything is put back
/// as it was when the replay ends or is skipped (a click, a tap or Escape). Memory is bounded by
/// `seconds`, `maxBodies` and `maxDentChanges`.
class ReplayRecorder : public Behaviour {
public:
    /// Seconds of motion kept (content; read when recording starts).
    float seconds = 10.0f;
    /// Most bodies followed; bodies that appear later than that are not recorded (content).
    int maxBodies = 160;
    /// The object the replay camera circles, usually the player's vehicle.
    Ref<Transform> focus;
    /// Distance and height of the replay camera from the focus, metres.
    float orbitDistance = 8.0f;
    /// Height of the replay camera above the focus, metres.
    float orbitHeight = 3.0f;
    /// How fast the replay camera circles, degrees per second of real time.
    float orbitSpeed = 25.0f;
    /// Most vertex changes of the focus vehicle's dents kept (the oldest go first; content).
    int maxDentChanges = 32768;
    /// The speed, times the replay's own, round the hardest hit (1: none slowed).
    float slowHitSpeed = 0.3f;
    /// Seconds of the recording before the hardest hit shown slowed.
    float slowHitBefore = 0.4f;
    /// Seconds of the recording after the hardest hit shown slowed.
    float slowHitAfter = 1.2f;

    /// True while the recorded motion is being shown.
    bool isPlaying() const { return playing_; }
    /// Seconds of motion recorded so far (at most `seconds`).
    float recordedSeconds() const;
    /// Number of samples kept (at most seconds / fixed step).
    size_t sampleCount() const { return count_; }
    /// Bytes held by the recording (bounded: it never grows past its first fill).
    size_t memoryBytes() const;

    /// Shows the recording from its start at `speed` (1 normal, 0.3 slow; round the hardest hit
    /// slowHitSpeed times that) and calls `onEnd` once it has ended or was stopped. False (and no
    /// call) with nothing recorded or while playing.
    bool Play(float speed = 1.0f, std::function<void()> onEnd = nullptr);
    /// Ends the replay at once and puts every body, the camera and time back as they were.
    void Stop();
    /// Poses the recorded bodies (and, while playing, dents the focus vehicle) as they were
    /// `secondsFromStart` into the recording (for playback and tests); false when nothing is recorded.
    bool ShowAt(float secondsFromStart);
    /// `successor` takes over the recorded motion of `body` (a wreck piece left where a switched-off
    /// panel lay): the replay shows it where the body was.
    void Succeed(const Transform& body, Transform& successor);
    /// `successor` (a copy in a wreck piece) now shows the focus vehicle's mesh `original`: the
    /// replay dents it as the original was dented.
    void SucceedMesh(const MeshFilter& original, MeshFilter& successor) {
        dents_.Succeed(original, successor);
    }
    /// `body` comes into the world now from where it rode on `carrier` (a wheel that came off): the
    /// replay shows it riding there, in its present place relative to `carrier`, before it came.
    void Precede(Transform& body, Transform& carrier);
    /// Where the slowed part round the hardest hit begins and ends, seconds into the recording (an
    /// empty span without dents); valid while playing.
    std::pair<float, float> slowSpan() const { return {slowFrom_, slowTo_}; }
    /// The bodies followed, in recording order (entries read as null once destroyed).
    const std::vector<Ref<Transform>>& bodies() const { return bodies_; }

    /// The first enabled recorder on an active object, or null.
    static ReplayRecorder* main() { return active_.empty() ? nullptr : active_.front(); }

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("seconds", seconds);
        v("maxBodies", maxBodies);
        v("focus", focus);
        v("orbitDistance", orbitDistance);
        v("orbitHeight", orbitHeight);
        v("orbitSpeed", orbitSpeed);
        v("maxDentChanges", maxDentChanges);
        v("slowHitSpeed", slowHitSpeed);
        v("slowHitBefore", slowHitBefore);
        v("slowHitAfter", slowHitAfter);
    }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        bool present = false;
    };
    void Prepare();
    /// Follows the dents of the focus vehicle's damage module (recording afresh when it changes).
    void FollowDents();
    void FindBodies();
    void SortByDepth();
    /// While playing: hides the drawing of body `body` when it was not in the world at the moment
    /// shown (a wheel before it came off), and shows it again when it was.
    void SetShown(size_t body, bool shown);
    /// Where a body that rode on another was at the moment `at` blends samples `a` and `b` to, when
    /// that is before it came into the world; nullopt otherwise.
    std::optional<Pose> Carried(const Transform& body, uint64_t stamp, const std::vector<Pose>& a,
                                const std::vector<Pose>& b, float blend) const;
    void ShowAllHidden();
    const std::vector<Pose>& Sample(size_t age) const;         // 0 the oldest kept
    uint64_t FirstStamp() const { return written_ - count_; }  // the oldest kept sample's stamp

    std::vector<Ref<Transform>> bodies_;
    std::vector<size_t> order_;  // bodies_ parents first, so a child's pose is set after its parent's
    std::vector<std::vector<Pose>> ring_;  // samples × bodies, sized once
    size_t next_ = 0, count_ = 0;
    uint64_t written_ = 0;  // samples written since recording began: the stamp of the next one
    ReplayDents dents_;
    CachedComponent<DamageModule> focusModule_;  // the focus vehicle's
    float slowFrom_ = 0.0f, slowTo_ = 0.0f;
    float step_ = 0.02f;
    std::optional<uint64_t> searchedVersion_;  // the world's body set last searched
    bool playing_ = false;
    float playhead_ = 0.0f, speed_ = 1.0f, orbitAngle_ = 0.0f, timeScaleBefore_ = 1.0f;
    struct Ride {
        Ref<Transform> body, carrier;
        glm::vec3 position{0.0f};  // in the carrier's frame
        glm::quat rotation{1, 0, 0, 0};
        uint64_t since = 0;  // the stamp of the first sample with the body in the world
    };
    std::vector<Ride> rides_;  // bodies that rode on another before they came into the world
    std::vector<Pose> live_;   // where everything was when the replay began
    std::vector<std::vector<Ref<MeshRenderer>>> hidden_;  // per body: renderers the replay switched off
    Ref<Transform> camera_;
    Ref<ChaseCamera> pausedChase_;
    Pose cameraBefore_;
    std::function<void()> onEnd_;
    static inline std::vector<ReplayRecorder*> active_;
};

}  // namespace dw
