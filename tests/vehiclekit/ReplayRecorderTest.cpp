/*
 * Records moving bodies and a denting car, then checks what a replay shows and that stopping it
 * restores the live state. A body whose position follows directly from physics time makes the
 * expected poses computable, and a second fixture uses the car for dents. The tests let time run
 * to fill the recording, start playback, jump about with ShowAt() and compare with copies taken
 * beforehand. Playback writes to the live transforms, renderers and mesh, so anything to be
 * compared later has to be copied before Play().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

// Moves its kinematic body along x by 2 m per second of physics time, so every pose is known.
class Slider : public Behaviour {
public:
    void FixedUpdate() override {
        // The position is computed from the clock and not added up, so it carries no drift: one
        // step of 0.02 s moves the body 4 cm and x is 2 × the physics time.
        transform()->SetPosition({2.0f * static_cast<float>(Time::fixedTime()), 1, 0});
    }
};

class ReplayRecorderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mover = Make("Mover");
        mover->AddComponent<BoxCollider>();
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        mover->AddComponent<Slider>();
        recorder = Make("Replay")->AddComponent<ReplayRecorder>();
        // The window is short so that a test can overrun it quickly; at 0.02 s a step it holds 50
        // samples.
        recorder->seconds = 1.0f;
    }
    GameObject* mover = nullptr;
    ReplayRecorder* recorder = nullptr;
};

TEST_F(ReplayRecorderTest, PlaybackShowsTheRecordedPosesAndPutsEverythingBack) {
    RunSeconds(0.6);
    ASSERT_EQ(recorder->bodies().size(), 1u);
    const float recorded = recorder->recordedSeconds();
    ASSERT_GT(recorded, 0.5f);
    const glm::vec3 live = mover->transform()->position();
    int ends = 0;
    ASSERT_TRUE(recorder->Play(1.0f, [&] { ++ends; }));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the run stands still while it is shown";
    // A moment lies (recorded - at) seconds before the live pose. With 0.6 s recorded, the time
    // 0.25 belongs 0.35 s back, which is 0.7 m behind.
    for (float at : {0.0f, 0.25f, recorded}) {
        recorder->ShowAt(at);
        // The last sample is the pose before the last step: one step of motion (4 cm) at most.
        EXPECT_NEAR(mover->transform()->position().x, live.x - 2.0f * (recorded - at), 0.045f) << at;
    }
    RunFrames(12);  // frames go on in real time while game time stands still
    // The loop above jumped to the end of the recording, yet that neither ends the replay nor
    // shortens it.
    EXPECT_TRUE(recorder->isPlaying());
    int frames = 0;
    // The limit of 100 frames keeps a replay that never ends from hanging the test; about 36 are
    // expected for 0.6 s at 60 frames per second.
    while (recorder->isPlaying() && frames++ < 100)
        RunFrames(1);
    EXPECT_NEAR(12 + frames, recorded * 60, 2) << "a replay ends by itself after its length";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Compared without tolerance, because the saved pose has to be put back and not worked out
    // again.
    EXPECT_EQ(mover->transform()->position(), live) << "everything is back where it was";

    RunFrames(3);
    const glm::vec3 later = mover->transform()->position();
    EXPECT_GT(later.x, live.x) << "and the run goes on from there";
    ASSERT_TRUE(recorder->Play(0.3f, [&] { ++ends; }));
    // Stopping early also runs the end callback and restores the pose at once, without a frame in
    // between.
    recorder->Stop();  // skipped
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(mover->transform()->position(), later);
}

TEST_F(ReplayRecorderTest, ABodyThatCameLaterIsNotDrawnBeforeItCame) {
    RunSeconds(0.4);
    GameObject* wheel = Make("Wheel");  // as a wheel that comes off
    wheel->AddComponent<BoxCollider>();
    wheel->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* drawn = wheel->AddComponent<MeshRenderer>();
    RunSeconds(0.4);
    ASSERT_TRUE(recorder->Play());
    // The wheel appears about 0.4 s into the recording. The times go forwards and then back, so it
    // has to be shown and also hidden again.
    for (float at : {0.1f, recorder->recordedSeconds(), 0.0f}) {
        recorder->ShowAt(at);
        EXPECT_EQ(drawn->enabled(), at > 0.5f) << at;
    }
    recorder->Stop();
    // The last moment shown had the wheel hidden, so Stop() must bring back the live visibility
    // and not leave the replay's.
    EXPECT_TRUE(drawn->enabled());
}

TEST_F(ReplayRecorderTest, ABodyThatCameOffAnotherRidesOnItBeforeItCame) {
    RunSeconds(0.4);
    GameObject* wheel = Make("Wheel");  // comes off the mover half a metre to its right
    wheel->transform()->SetPosition(mover->transform()->position() + glm::vec3(0.5f, 0, 0));
    wheel->AddComponent<BoxCollider>();
    wheel->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* drawn = wheel->AddComponent<MeshRenderer>();
    // Linked before another step runs, while the wheel is exactly 0.5 m from the mover; the mover
    // would slide 4 cm closer with each step.
    recorder->Precede(*wheel->transform(), *mover->transform());
    RunSeconds(0.4);
    ASSERT_TRUE(recorder->Play());
    // These moments all lie before the wheel existed, so its pose can only come from the mover's
    // recorded pose plus the offset.
    for (float at : {0.0f, 0.1f, 0.3f}) {
        recorder->ShowAt(at);
        EXPECT_TRUE(drawn->enabled()) << at;
        EXPECT_NEAR(wheel->transform()->position().x, mover->transform()->position().x + 0.5f, 1e-4f) << at;
    }
    recorder->Stop();
    EXPECT_TRUE(drawn->enabled());
}

TEST_F(ReplayRecorderTest, TheRecordingKeepsOnlyItsLastSecondsInMemoryThatStopsGrowing) {
    // Longer than the window of 1 s, so the memory is measured once the recording is full.
    RunSeconds(1.2);
    const size_t full = recorder->memoryBytes();
    EXPECT_EQ(recorder->sampleCount(), 50u) << "1 s of 0.02 s steps";
    RunSeconds(3.0);
    EXPECT_EQ(recorder->sampleCount(), 50u);
    EXPECT_EQ(recorder->memoryBytes(), full);
    recorder->ShowAt(0);
    // After 1.2 + 3.0 = 4.2 s the oldest sample dates from 3.2 s, where the mover stood at x =
    // 6.4. ShowAt() is used here without Play().
    EXPECT_NEAR(mover->transform()->position().x, 2.0f * (4.2f - 1.0f), 0.1f) << "the oldest kept is 1 s old";
}

// The fixture's car, its body mesh dented from above while a recorder follows it.
class ReplayDentsTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        recorder = Make("Replay")->AddComponent<ReplayRecorder>();
        recorder->seconds = 2.0f;
        recorder->focus = car->transform();
        damage->vertexRandomisation = 0.0f;
        damage->Initialize(*controller, {bodyMesh});
    }
    // Returns a reference to the live mesh data, so callers copy it into a vector before anything
    // changes the mesh.
    const std::vector<glm::vec3>& Drawn() const { return bodyMesh->sharedMesh()->vertices(); }
    static float Farthest(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        float most = 0.0f;
        // Vertices are paired by index. Lists of different length give 1e9, which fails the
        // closeness checks instead of passing on the part they share.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            most = std::max(most, glm::distance(a[i], b[i]));
        return a.size() == b.size() ? most : 1e9f;
    }
    void DentAt(const glm::vec3& local, float impulse) {
        damage->DamageClosestMesh(bodyMesh->transform()->TransformPoint(local), impulse);
    }
    ReplayRecorder* recorder = nullptr;
};

TEST_F(ReplayDentsTest, TheCarDentsInTheReplayWhenItDidSlowedRoundTheHitAndIsLeftAsItIs) {
    RunSeconds(0.5);
    const std::vector<glm::vec3> whole = Drawn();
    DentAt({0.3f, 0.35f, 0.5f}, 40.0f);  // 12 cm up round the roof's front
    RunSeconds(0.6);
    const std::vector<glm::vec3> dented = Drawn();
    // Makes sure the dent is deep enough to see; otherwise the whole and dented shapes would be
    // alike and the checks below would prove nothing.
    ASSERT_GT(Farthest(whole, dented), 0.1f);
    const std::vector<glm::vec3> damaged = damage->vertexCopies(0).damaged();

    ASSERT_TRUE(recorder->Play());
    const float length = recorder->recordedSeconds();
    // The dent came 0.6 s before the recording ended. With about 1.1 s recorded that is near 0.5
    // s, so 0.1 shows the whole car and the end shows the dented one.
    const float hit = length - 0.6f;
    for (float at : {0.1f, length, 0.0f}) {
        recorder->ShowAt(at);
        EXPECT_LT(Farthest(Drawn(), at < hit ? whole : dented), 1e-4f) << at;
    }
    const auto [from, to] = recorder->slowSpan();
    EXPECT_NEAR(from, hit - recorder->slowHitBefore, 0.05f);
    EXPECT_NEAR(to, hit + recorder->slowHitAfter, 0.05f);
    recorder->Stop();
    EXPECT_EQ(Farthest(Drawn(), dented), 0.0f) << "drawn as before the replay";
    // The replay may change the drawn mesh only; the damage component's own vertices have to stay
    // exactly as they were.
    EXPECT_EQ(Farthest(damage->vertexCopies(0).damaged(), damaged), 0.0f)
        << "the damage itself never changed";
}

TEST_F(ReplayDentsTest, DentsKeepComingAndTheMemoryStaysWhatItWas) {
    // A low cap on stored dent changes, so that the 40 dents below overflow it.
    recorder->maxDentChanges = 300;
    RunSeconds(0.2);
    // Measured after 0.2 s of a 2 s window. Since the size must not grow later, the storage has to
    // be reserved from the start.
    const size_t bytes = recorder->memoryBytes();
    for (int i = 0; i < 40; ++i) {
        // The dents run diagonally over the roof, x from -0.8 to 0.76 and z from -1.5 to 1.23, so
        // they keep touching new vertices.
        DentAt({-0.8f + 0.04f * static_cast<float>(i), 0.35f, -1.5f + 0.07f * static_cast<float>(i)}, 20.0f);
        RunFrames(3);
    }
    RunSeconds(1.0);
    EXPECT_EQ(recorder->memoryBytes(), bytes);
    const std::vector<glm::vec3> live = Drawn();
    ASSERT_TRUE(recorder->Play());
    recorder->ShowAt(0.0f);  // the oldest changes were dropped: the replay starts from what it kept
    recorder->ShowAt(recorder->recordedSeconds());
    EXPECT_LT(Farthest(Drawn(), damage->vertexCopies(0).damaged()), 1e-4f) << "and ends where the car is";
    recorder->Stop();
    EXPECT_EQ(Farthest(Drawn(), live), 0.0f);
    EXPECT_EQ(recorder->memoryBytes(), bytes);
}

}  // namespace
}  // namespace dw::test
