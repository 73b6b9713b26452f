#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/splash/DentworkSceneManager.h"
#include "game/splash/SplashManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Splash {
namespace {

using dw::GameObject;

constexpr const char* kDuplicate =
    "Another instance of DentworkSceneManager already exist! Destroying self...";

// Reads the splash label every frame after the splash's routines and tweens have run, so that it
// also sees the last frame before a scene switch, which nothing outside a frame can.
class LabelProbe : public dw::Behaviour {
public:
    struct Sample {
        std::string text;
        float bar;
    };
    dw::Ref<dw::Text> label;
    dw::Ref<dw::Slider> bar;
    std::vector<Sample> samples;
    void LateUpdate() override {
        dw::Text* text = label.Get();
        dw::Slider* slider = bar.Get();
        if (text && slider)
            samples.push_back({text->text(), slider->value()});
    }
};

class SplashFlowTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
        engine->scenes().SetBuildList({"00_Splash", "01_MainMenu", "02_GamePlayTest"});
    }

    // Runs frames until `seconds` of game time have passed since `start`.
    void RunUntil(double start, double seconds) {
        while (dw::Time::time() < start + seconds - 1e-9)
            RunFrames(1);
    }
    static float ScaleOf(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->transform()->localScale().x : -1.0f;
    }
    static std::string ActiveScene() {
        dw::Scene* scene = dw::Engine::Current().scenes().GetActiveScene();
        return scene ? scene->name() : "";
    }
    // A splash scene of the bare widgets, with the scene manager starting on `defaultScene`.
    void WriteSplash(const std::string& defaultScene) {
        WriteContent("Fonts/Plain.json", R"({"kind": "font"})");
        WriteContent("Scenes/00_Splash.json", R"({"kind": "scene", "objects": [
          {"name": "SceneFlow", "components": [{"type": "DentworkSceneManager",
            "fields": {"_dontDestroyOnLoad": true, "defaultSceneToLoad": ")" +
                                                  defaultScene + R"("}}]},
          {"name": "SplashRoot", "components": [{"type": "SplashManager", "fields": {
            "LoadingProgressText": {"ref": "label", "component": "Text"},
            "LoadingSliderBar": {"ref": "bar", "component": "Slider"},
            "LoadingWheelImg": {"ref": "wheel", "component": "Image"},
            "LoadingTittleText": {"ref": "caption", "component": "Image"},
            "GameTittleLogo": {"ref": "logo", "component": "Image"}}}]},
          {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}], "children": [
            {"id": "logo", "name": "GameTittleLogo", "rectTransform": {}, "components": [{"type": "Image"}]},
            {"id": "bar", "name": "LoadingBar", "rectTransform": {}, "components": [{"type": "Slider"}]},
            {"id": "wheel", "name": "LoadingWheel", "rectTransform": {}, "components": [{"type": "Image"}]},
            {"id": "caption", "name": "LoadingTittleText", "rectTransform": {}, "components": [{"type": "Image"}]},
            {"id": "label", "name": "LoadingProgressText", "rectTransform": {}, "components": [{"type": "Text", "fields": {"font": {"asset": "Fonts/Plain"}}}]}
          ]}]})");
    }
    // A main scene of `objects` plain root objects, the first named "MainMenuRoot".
    void WriteMain(int objects) {
        std::string entries = R"({"name": "MainMenuRoot"})";
        for (int i = 1; i < objects; ++i)
            entries += R"(, {"name": "Filler"})";
        WriteContent("Scenes/01_MainMenu.json", R"({"kind": "scene", "objects": [)" + entries + "]}");
    }
    // A probe that survives the switch and watches the splash widgets of the current splash scene.
    LabelProbe* WatchSplashLabel() {
        GameObject* holder = Make("Probe");
        engine->scenes().DontDestroyOnLoad(holder);
        auto* probe = holder->AddComponent<LabelProbe>();
        probe->label = GameObject::Find("Canvas/LoadingProgressText")->GetComponent<dw::Text>();
        probe->bar = GameObject::Find("Canvas/LoadingBar")->GetComponent<dw::Slider>();
        return probe;
    }
};

TEST_F(SplashFlowTest, SceneNamesByIdentifier) {
    struct Case {
        DentworkScenes scene;
        const char* name;
    };
    for (const Case c :
         {Case{DentworkScenes::Splash, "00_Splash"}, Case{DentworkScenes::MainMenu, "01_MainMenu"},
          Case{DentworkScenes::GamePlay, "02_GamePlayTest"},
          Case{static_cast<DentworkScenes>(7), "00_Splash"},
          Case{static_cast<DentworkScenes>(-1), "00_Splash"}}) {
        EXPECT_EQ(SceneNameOf(c.scene), c.name) << static_cast<int>(c.scene);
    }
}

// The intro on the real splash scene: widgets grow back one after another in 0.3 s steps from 1 s
// on, the wheel starts with the caption and the label, and the main scene loads from 3.9 s on.
TEST_F(SplashFlowTest, IntroGrowsTheWidgetsInTurnAndLoadsTheMainSceneAfterIt) {
    ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
    const double start = dw::Time::time();
    EXPECT_EQ(ScaleOf("Canvas/LoadingWheel"), 1.0f);  // the wheel keeps its scale
    EXPECT_EQ(GameObject::Find("Canvas/LoadingProgressText")->GetComponent<dw::Text>()->text(), "00%");

    enum Phase { Zero, Growing, Full };
    struct Sample {
        double at;
        Phase logo, bar, caption, label;
        bool wheelTurning;
    };
    const Sample samples[] = {
        {0.0, Zero, Zero, Zero, Zero, false},     {0.95, Zero, Zero, Zero, Zero, false},
        {1.15, Growing, Zero, Zero, Zero, false}, {1.4, Full, Growing, Zero, Zero, false},
        {1.55, Full, Growing, Zero, Zero, false}, {1.75, Full, Full, Growing, Growing, true},
        {2.05, Full, Full, Full, Full, true},     {3.85, Full, Full, Full, Full, true},
    };
    auto check = [](const char* what, float scale, Phase phase, double at) {
        switch (phase) {
            case Zero:
                EXPECT_EQ(scale, 0.0f) << what << " at " << at;
                break;
            case Growing:
                EXPECT_GT(scale, 0.0f) << what << " at " << at;
                EXPECT_NE(scale, 1.0f) << what << " at " << at;
                break;
            case Full:
                EXPECT_FLOAT_EQ(scale, 1.0f) << what << " at " << at;
                break;
        }
    };
    for (const Sample& s : samples) {
        RunUntil(start, s.at);
        check("logo", ScaleOf("Canvas/GameTittleLogo"), s.logo, s.at);
        check("bar", ScaleOf("Canvas/LoadingBar"), s.bar, s.at);
        check("caption", ScaleOf("Canvas/LoadingTittleText"), s.caption, s.at);
        check("label", ScaleOf("Canvas/LoadingProgressText"), s.label, s.at);
        glm::quat wheel = GameObject::Find("Canvas/LoadingWheel")->transform()->localRotation();
        EXPECT_EQ(std::abs(wheel.w) < 0.9999f, s.wheelTurning) << "wheel at " << s.at;
        EXPECT_EQ(ActiveScene(), "00_Splash") << s.at;
    }
    RunUntil(start, 4.5);
    EXPECT_EQ(ActiveScene(), "01_MainMenu");
    EXPECT_NE(GameObject::Find("MainMenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/LoadingProgressText"), nullptr);
}

// Half a second is a quarter turn clockwise on screen (right turns to down), also across the end
// of a turn, so the spin goes on without end.
TEST_F(SplashFlowTest, WheelTurnsClockwiseOnceEveryTwoSeconds) {
    ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
    const double start = dw::Time::time();
    dw::Transform* wheel = GameObject::Find("Canvas/LoadingWheel")->transform();
    for (double from : {2.0, 3.3}) {  // the first turn ends near 3.6 s
        RunUntil(start, from);
        glm::quat before = wheel->localRotation();
        RunUntil(start, from + 0.5);
        glm::vec3 right = glm::inverse(before) * wheel->localRotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.x, 0.0f, 1e-3f) << from;
        EXPECT_NEAR(right.y, -1.0f, 1e-3f) << from;
    }
}

TEST_F(SplashFlowTest, LabelShowsWholePercentsWithTwoDigitsAndTheBarTheProgress) {
    ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
    SplashManager* splash = SplashManager::Instance();
    ASSERT_NE(splash, nullptr);
    auto* label = GameObject::Find("Canvas/LoadingProgressText")->GetComponent<dw::Text>();
    auto* bar = GameObject::Find("Canvas/LoadingBar")->GetComponent<dw::Slider>();
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case c : {Case{0.0f, "00%"}, Case{0.07f, "07%"}, Case{0.125f, "13%"}, Case{0.5f, "50%"},
                         Case{0.994f, "99%"}, Case{0.996f, "100%"}, Case{1.0f, "100%"}}) {
        splash->Set_Loading_UI_Status(c.progress);
        EXPECT_EQ(label->text(), c.text) << c.progress;
        EXPECT_FLOAT_EQ(bar->value(), c.progress) << c.progress;
    }
}

// The label and bar follow the load's progress divided by 0.9, up to 100% in the last frame before
// the switch, and nothing changes them after it. A main scene of 72 objects is built in steps whose
// progress passes 0.45 (shown as 50%, a half bar); a one-object scene is the shortest load there is.
TEST_F(SplashFlowTest, LoadProgressReachesTheBarAndLabelUntilTheSwitch) {
    ExpectError(kDuplicate);  // the second round's splash meets the first round's surviving scene manager
    for (int objects : {1, 72}) {
        SCOPED_TRACE(objects);
        WriteSplash("MainMenu");
        WriteMain(objects);
        ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
        const double start = dw::Time::time();
        LabelProbe* probe = WatchSplashLabel();
        RunUntil(start, 3.85);
        EXPECT_EQ(ActiveScene(), "00_Splash");
        RunUntil(start, 4.5);
        EXPECT_EQ(ActiveScene(), "01_MainMenu");
        RunFrames(5);

        ASSERT_FALSE(probe->samples.empty());
        float last = 0.0f;
        bool half = false;
        for (const auto& s : probe->samples) {
            EXPECT_GE(s.bar, last);
            last = s.bar;
            char expected[16];
            std::snprintf(expected, sizeof expected, "%02ld%%", std::lround(s.bar * 100.0f));
            EXPECT_EQ(s.text, expected) << s.bar;
            half = half || (s.text == "50%" && std::abs(s.bar - 0.5f) < 1e-4f);
        }
        EXPECT_EQ(probe->samples.back().text, "100%");
        EXPECT_FLOAT_EQ(probe->samples.back().bar, 1.0f);
        EXPECT_EQ(half, objects == 72);
        dw::Object::DestroyImmediate(probe->gameObject());
    }
}

// Left at Splash, the scene manager sends every splash to load the splash again: a fresh intro,
// again and again, with the one surviving scene manager throughout.
TEST_F(SplashFlowTest, DefaultSplashReloadsTheSplashAfterEveryIntro) {
    WriteSplash("Splash");
    WriteMain(1);
    ExpectError(kDuplicate);  // each new splash carries a scene manager that gives way to the survivor
    ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
    const double start = dw::Time::time();
    DentworkSceneManager* flow = DentworkSceneManager::Instance();
    ASSERT_NE(flow, nullptr);
    dw::Ref<SplashManager> previous = SplashManager::Instance();
    for (int round = 1; round <= 3; ++round) {
        RunUntil(start, 4.3 * round);
        SCOPED_TRACE(round);
        EXPECT_EQ(ActiveScene(), "00_Splash");
        EXPECT_FALSE(previous) << "the last splash is unloaded";
        SplashManager* current = SplashManager::Instance();
        ASSERT_NE(current, nullptr);
        EXPECT_FLOAT_EQ(ScaleOf("Canvas/GameTittleLogo"), 0.0f);  // its intro has begun again
        EXPECT_EQ(DentworkSceneManager::Instance(), flow);
        EXPECT_EQ(dw::Object::FindObjectsOfTypeAll<DentworkSceneManager>().size(), 1u);
        previous = current;
    }
    EXPECT_EQ(ErrorCount(kDuplicate), 3);
}

// From the main scene, SetAndLoadNextScene goes through a fresh splash intro to a fresh copy of the
// chosen scene; the GamePlay identifier reaches the blank test scene.
TEST_F(SplashFlowTest, SetAndLoadNextSceneReturnsThroughTheSplash) {
    ExpectError(kDuplicate);
    ASSERT_TRUE(engine->scenes().LoadScene("00_Splash"));
    RunSeconds(4.5);
    ASSERT_EQ(ActiveScene(), "01_MainMenu");
    struct Case {
        DentworkScenes next;
        const char* scene;
        const char* root;
    };
    for (const Case c : {Case{DentworkScenes::MainMenu, "01_MainMenu", "MainMenuRoot"},
                         Case{DentworkScenes::GamePlay, "02_GamePlayTest", "GamePlayTestRoot"}}) {
        SCOPED_TRACE(c.scene);
        dw::Ref<GameObject> before =
            dw::Engine::Current().scenes().GetActiveScene()->GetRootGameObjects().front();
        DentworkSceneManager::Instance()->SetAndLoadNextScene(c.next);
        EXPECT_EQ(ActiveScene(), "00_Splash");  // at once, outside a frame
        EXPECT_FALSE(before);
        EXPECT_EQ(DentworkSceneManager::Instance()->GetSceneName(), c.scene);
        const double start = dw::Time::time();
        RunUntil(start, 3.85);
        EXPECT_EQ(ActiveScene(), "00_Splash");
        RunUntil(start, 4.5);
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_NE(GameObject::Find(c.root), nullptr);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Splash
