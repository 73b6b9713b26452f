#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/PlatformEvents.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

class HeadlessTest : public RenderFixture {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        savedDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        if (savedDriver_)
            setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // Restarts the engine with SDL's video driver forced to `driver` (the environment wins
    // over the engine's own choice of the offscreen driver).
    void RestartWith(const char* driver) {
        engine.reset();
        setenv("SDL_VIDEODRIVER", driver, 1);
        engine = std::make_unique<Engine>(MakeConfig());
        Screen::SetResolution(kWidth, kHeight);
        render = engine->GetModule<RenderSystem>();
    }
    std::optional<std::string> savedDriver_;
};

TEST_F(HeadlessTest, WithoutGlTheGameRunsOnAndMeshesKeepTheirData) {
    RestartWith("dummy");
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    GameObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube);
    Mesh* mesh = cube->GetComponent<MeshFilter>()->mesh();
    RunFrames(3);
    EXPECT_FALSE(render->gpuAvailable());
    EXPECT_TRUE(render->ReadPixels().Empty());
    std::string problem;
    EXPECT_FALSE(render->SaveScreenshot((dataDir / "shot.png").string(), problem));
    EXPECT_NE(problem.find("no OpenGL context"), std::string::npos);
    EXPECT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->uploadedBytes(), 0u);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, kWidth / 2.0f, 1e-3f) << "maths needs no GL";
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "running without drawing"));
}

// The offscreen driver draws real GL where nobody sees it, so a windowed run may use it (CI's
// drawn frames and screenshots); only the dummy driver, which cannot draw, means "no display".
TEST_F(HeadlessTest, OnlyADriverThatCannotDrawCountsAsNoDisplayAndSaysSoInOneLine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string message;
    EXPECT_TRUE(Window::ProbeDisplay(message)) << message;
    EXPECT_TRUE(message.empty()) << message;

    RestartWith("dummy");
    EXPECT_FALSE(Window::ProbeDisplay(message));
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_NE(message.find("dentwork --headless"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST_F(HeadlessTest, WindowHandlesQuitAndScreenshotKeysAndPassesEveryEventOn) {
    int seen = 0;
    SubscriptionId id = PlatformEvents().Subscribe([&](const SDL_Event&) { ++seen; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    RunFrames(1);
    std::filesystem::path shots = dataDir / "Screenshots";
    bool drawn = render->gpuAvailable();
    if (drawn) {
        ASSERT_TRUE(std::filesystem::exists(shots));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), {}), 1);
    } else {
        ExpectError("Screenshot failed");
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFrames(1);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(seen, 2);
    PlatformEvents().Unsubscribe(id);
}

// A headless engine pumps SDL's events only every few frames, but Ctrl-C (SDL turns the signal
// into a quit event when it pumps) still ends a headless run within a short while.
TEST_F(HeadlessTest, ASignalQuitsAHeadlessEngineWithinAFewFrames) {
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
        GTEST_SKIP() << "SDL has not taken the interrupt signal in this process";
    RunFrames(1);
    std::raise(SIGINT);
    RunFrames(30);
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace dw::test
