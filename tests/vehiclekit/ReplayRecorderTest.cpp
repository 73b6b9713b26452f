#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Moves its kinematic body along x by 2 m per second of physics time, so every pose is known.
class Slider : public Behaviour {
public:
    void FixedUpdate() override {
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
    for (float at : {0.0f, 0.25f, recorded}) {
        recorder->ShowAt(at);
        // The last sample is the pose before the last step: one step of motion (4 cm) at most.
        EXPECT_NEAR(mover->transform()->position().x, live.x - 2.0f * (recorded - at), 0.045f) << at;
    }
    RunFrames(12);  // frames go on in real time while game time stands still
    EXPECT_TRUE(recorder->isPlaying());
    int frames = 0;
    while (recorder->isPlaying() && frames++ < 100)
        RunFrames(1);
    EXPECT_NEAR(12 + frames, recorded * 60, 2) << "a replay ends by itself after its length";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(mover->transform()->position(), live) << "everything is back where it was";

    RunFrames(3);
    const glm::vec3 later = mover->transform()->position();
    EXPECT_GT(later.x, live.x) << "and the run goes on from there";
    ASSERT_TRUE(recorder->Play(0.3f, [&] { ++ends; }));
    recorder->Stop();  // skipped
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(mover->transform()->position(), later);
}

TEST_F(ReplayRecorderTest, TheRecordingKeepsOnlyItsLastSecondsInMemoryThatStopsGrowing) {
    RunSeconds(1.2);
    const size_t full = recorder->memoryBytes();
    EXPECT_EQ(recorder->sampleCount(), 50u) << "1 s of 0.02 s steps";
    RunSeconds(3.0);
    EXPECT_EQ(recorder->sampleCount(), 50u);
    EXPECT_EQ(recorder->memoryBytes(), full);
    recorder->ShowAt(0);
    EXPECT_NEAR(mover->transform()->position().x, 2.0f * (4.2f - 1.0f), 0.1f) << "the oldest kept is 1 s old";
}

}  // namespace
}  // namespace dw::test
