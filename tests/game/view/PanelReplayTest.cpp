/*
 * Checks how a result panel gives way to a replay and returns afterwards. PlayReplay is called
 * twice on the same panel: the first call finds an empty recorder and must change nothing, the
 * second comes after simulated time has passed and must hide the panel and disable its canvas.
 * Stopping the recorder is then enough to bring both back.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "game/view/PanelSupport.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

// A result panel on the screens' canvas, and a replay recorder that has recorded a falling body.
class PanelReplayTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dw::GameObject* screens = Make("Views");
        canvas = screens->AddComponent<dw::Canvas>();
        panel = Make("Panel", screens);
        dw::GameObject* body = Make("Body");
        body->AddComponent<dw::BoxCollider>();
        body->AddComponent<dw::Rigidbody>();
        recorder = Make("Replay")->AddComponent<dw::ReplayRecorder>();
        recorder->seconds = 1.0f;
    }
    dw::Canvas* canvas = nullptr;
    dw::GameObject* panel = nullptr;
    dw::ReplayRecorder* recorder = nullptr;
};

TEST_F(PanelReplayTest, TheReplayIsShownWithoutTheScreensAndGivesThemBackWhenItEnds) {
    PanelSupport::PlayReplay(*panel);
    EXPECT_TRUE(panel->activeSelf()) << "nothing recorded yet: the panel stays";
    EXPECT_TRUE(canvas->enabled());

    // Simulated time must pass between the two calls, or the second would be turned down like the
    // first.
    RunSeconds(0.3);
    PanelSupport::PlayReplay(*panel);
    // Asserted because the checks below mean nothing unless playback has begun.
    ASSERT_TRUE(recorder->isPlaying());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(canvas->enabled()) << "the top bar and the run's read-outs would cover the replay";
    recorder->Stop();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
