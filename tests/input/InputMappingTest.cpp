/*
 * Checks how key presses become key states, one-frame edges and smoothed axis values. Keys go in
 * through raised SDL events or the simulate calls, a frame applies them, and the static Input
 * queries are then read. The tests run a frame between a key change and its check, because queued
 * input has no effect before that. The expected axis values rest on steps of 3 units per second at
 * 60 frames per second, which is 0.05 per frame.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/input/InputTestSupport.h"

namespace dw::test {
namespace {

using InputMappingTest = InputFixture;

// The two ways key presses arrive: from SDL through the window module, or simulated by the
// automation console. Both must give the same state.
enum class Path { PlatformEvents, Simulated };

// Sends one key change by the chosen path. Both paths start from the same SDL key code, which the
// simulated one translates with KeyCodeFromSdl, so a single table of rows can serve both. The
// change shows only after the caller runs a frame.
void Press(InputSystem& in, Path path, SDL_Keycode key, bool down) {
    if (path == Path::PlatformEvents) {
        InputFixture::RaiseKey(key, down);
        return;
    }
    if (down)
        in.SimulateKeyDown(KeyCodeFromSdl(key));
    else
        in.SimulateKeyUp(KeyCodeFromSdl(key));
}

TEST_F(InputMappingTest, KeysDriveTheHorizontalAndVerticalAxes) {
    struct Row {
        const char* held;
        std::vector<SDL_Keycode> keys;
        float horizontal;
        float vertical;
    };
    const std::vector<Row> rows = {
        {"nothing", {}, 0, 0},
        {"right arrow", {SDLK_RIGHT}, 1, 0},
        {"D", {SDLK_d}, 1, 0},
        {"left arrow", {SDLK_LEFT}, -1, 0},
        {"A", {SDLK_a}, -1, 0},
        {"up arrow", {SDLK_UP}, 0, 1},
        {"W", {SDLK_w}, 0, 1},
        {"down arrow", {SDLK_DOWN}, 0, -1},
        {"S", {SDLK_s}, 0, -1},
        {"left and right arrows cancel", {SDLK_LEFT, SDLK_RIGHT}, 0, 0},
        {"A and the right arrow cancel", {SDLK_a, SDLK_RIGHT}, 0, 0},
        {"D and W go diagonally", {SDLK_d, SDLK_w}, 1, 1},
        {"space moves no axis", {SDLK_SPACE}, 0, 0},
    };
    // All rows share one engine, so each row releases its keys and waits for both axes to return
    // to 0; otherwise a leftover value would leak into the next row.
    for (Path path : {Path::PlatformEvents, Path::Simulated}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.held) +
                         (path == Path::Simulated ? " (simulated)" : " (SDL events)"));
            for (SDL_Keycode key : row.keys)
                Press(input(), path, key, true);
            // The raw axes have no smoothing, so one frame is enough for them to show the full
            // value.
            RunFrames(1);
            EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), row.horizontal);
            EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), row.vertical);
            // Going from 0 to 1 takes 20 frames at 0.05 each, so 30 leaves a margin, and the same
            // holds for the way back to 0 below.
            RunFrames(30);  // long enough for the smoothed values to arrive
            EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), row.horizontal);
            EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), row.vertical);
            for (SDL_Keycode key : row.keys)
                Press(input(), path, key, false);
            RunFrames(30);
            EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
            EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
        }
    }
}

TEST_F(InputMappingTest, SdlKeysReachTheirKeyCodeAndName) {
    struct Row {
        SDL_Keycode sdl;
        KeyCode key;
        const char* name;
    };
    // Each row gives the SDL key raised, the key code it must set and a name that must find the
    // same key. Some names are SDL's own and others are the key code's, so both spellings have to
    // be accepted.
    const std::vector<Row> rows = {
        {SDLK_x, KeyCode::X, "X"},                  // repair shortcut
        {SDLK_z, KeyCode::Z, "z"},                  // names ignore letter case
        {SDLK_SPACE, KeyCode::Space, "space"},      //
        {SDLK_LEFT, KeyCode::LeftArrow, "Left"},    // SDL's own key name
        {SDLK_AC_BACK, KeyCode::Escape, "Escape"},  // the phone's back button
        {SDLK_KP_ENTER, KeyCode::Return, "Return"},
        {SDLK_5, KeyCode::Alpha5, "Alpha5"},
        {SDLK_F12, KeyCode::F12, "F12"},
        {SDLK_RSHIFT, KeyCode::RightShift, "Right Shift"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RaiseKey(row.sdl, true);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(row.key));
        EXPECT_TRUE(Input::GetKey(row.name));
        EXPECT_TRUE(Input::GetKeyDown(row.name));
        RaiseKey(row.sdl, false);
        RunFrames(1);
        EXPECT_FALSE(Input::GetKey(row.key));
        EXPECT_TRUE(Input::GetKeyUp(row.name));
    }
    // The expected error is announced before the call that logs it.
    ExpectError("unknown key name \"Warp\"");
    EXPECT_FALSE(Input::GetKey("Warp"));
    // A count of exactly one also shows that every name in the table above was recognised, since
    // an unknown one would have logged the same error.
    EXPECT_EQ(ErrorCount("unknown key name"), 1);
}

TEST_F(InputMappingTest, KeyEdgesLastExactlyOneFrame) {
    RaiseKey(SDLK_x, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::X)) << "events apply at the start of the next frame";
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
    EXPECT_TRUE(Input::GetKey(KeyCode::X));
    RaiseKey(SDLK_x, true, /*repeat=*/true);  // the keyboard's auto-repeat is no new press
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::X));
    EXPECT_TRUE(Input::GetKey(KeyCode::X));
    RaiseKey(SDLK_x, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::X));
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::X));

    // A tap pressed and released between two frames still shows both edges for one frame.
    input().SimulateKeyDown(KeyCode::Z);
    input().SimulateKeyUp(KeyCode::Z);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Z));
}

TEST_F(InputMappingTest, LosingFocusReleasesHeldKeys) {
    RaiseKey(SDLK_w, true);
    input().SimulatePointerDown(Pointer::kMouseId, {10, 10});
    // Twenty frames at 0.05 bring the axis exactly to 1, so the check after the focus loss starts
    // from full deflection.
    RunFrames(20);
    ASSERT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Raise(focus);
    // A single frame must bring the axis from 1 to 0. Gravity alone would still leave it at 0.95,
    // so losing focus has to reset the smoothed value as well as release the key.
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f)
        << "no key stays stuck while another window has the keyboard";
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "nor the mouse button";
}

TEST_F(InputMappingTest, AxesSmoothWithSensitivityGravityAndSnap) {
    // Sensitivity and gravity are 3 units per second; frames are 1/60 s.
    input().SimulateKeyDown(KeyCode::RightArrow);
    // Ten frames at 3/60 give 10 × 0.05 = 0.5, while the raw value is already 1.
    RunFrames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Twenty more frames would add another 1.0, so this also shows that the value stops at 1.
    RunFrames(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Turning the other way snaps through 0 instead of gliding back across it.
    input().SimulateKeyUp(KeyCode::RightArrow);
    input().SimulateKeyDown(KeyCode::LeftArrow);
    // With the snap the value drops from 1 to 0 and takes one step to -0.05; without it, it would
    // still be positive after this frame.
    RunFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4);
    RunFrames(30);
    input().SimulateKeyUp(KeyCode::LeftArrow);
    // The 30 frames before have taken the axis to its limit of -1. With no key held, ten frames of
    // gravity bring it back by 0.5 to -0.5, and ten more end at 0 without overshooting.
    RunFrames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputMappingTest, AnOverridePinsAnAxisUntilCleared) {
    input().SimulateKeyDown(KeyCode::D);
    RunFrames(30);
    ASSERT_TRUE(input().SetAxisOverride("Horizontal", -0.5f));
    // No frame runs between setting the override and this read, so it must take effect at once,
    // for the smoothed and the raw value alike.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    // The clear also works without a frame in between. The axis returns straight to 1 instead of
    // climbing from -0.5, so the override only covers the value that the held D key keeps up.
    input().ClearAxisOverride("Horizontal");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the held key never stopped counting";

    ExpectError("no axis named \"Sideways\"");
    // An unknown axis is refused with a logged error, and reading it gives 0.
    EXPECT_FALSE(input().SetAxisOverride("Sideways", 1.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
}

}  // namespace
}  // namespace dw::test
