/*
 * Checks that vibration requests are counted and logged when no pad is connected, and that a
 * virtual SDL pad feeds the axes, the button states and the rumble. The pad test changes the
 * device state, calls PumpFrame and only then reads the input, because SDL must first turn the new
 * state into events and the engine then needs a frame to apply them.
 */
#include <SDL.h>

#include "engine/input/Handheld.h"
#include "engine/input/Input.h"
#include "tests/input/InputTestSupport.h"
#include "tests/support/VirtualGamepad.h"

namespace dw::test {
namespace {

class GamepadAndVibrationTest : public InputFixture {
protected:
    /// Delivers SDL's pending events as the window module does once per frame, then runs a frame.
    void PumpFrame() {
        // The pump comes before the frame so that this frame already applies the events; in the
        // other order the checks would see the pad one frame late.
        VirtualGamepad::PumpEvents();
        RunFrames(1);
    }
};

TEST_F(GamepadAndVibrationTest, WithoutAGamepadVibrationIsALoggedPulse) {
    ASSERT_EQ(input().gamepads().count(), 0);
    // The count is read through a static call and may already hold pulses from earlier tests, so
    // only the difference is checked.
    int before = Handheld::VibrationCount();
    Handheld::Vibrate();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::VibrationCount(), before + 2);
    EXPECT_EQ(log->Count(LogLevel::Info, "Vibrate: pulse"), 2);
}

// A virtual pad is a real SDL joystick device, so this runs SDL's own game controller path.
TEST_F(GamepadAndVibrationTest, AGamepadStickDrivesTheAxesAndVibrationRumblesIt) {
    VirtualGamepad pad;
    if (!pad.attached())
        GTEST_SKIP() << "SDL cannot make a virtual joystick here: " << SDL_GetError();
    PumpFrame();
    ASSERT_EQ(input().gamepads().count(), 1);

    SDL_Joystick* joystick = pad.joystick();
    ASSERT_NE(joystick, nullptr);
    // -32768 is the lowest value of SDL's signed 16-bit axis. SDL's stick y grows downwards, so
    // the same raw value must read -1 on Horizontal but +1 on Vertical.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed forward
    PumpFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "the stick is not smoothed";
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    PumpFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input().gamepads().GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    // Nothing changes on the pad before this frame, so the press edge must go while the button
    // still reads as held.
    PumpFrame();
    EXPECT_FALSE(input().gamepads().GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input().gamepads().GetButton(SDL_CONTROLLER_BUTTON_A));

    int before = Handheld::VibrationCount();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::VibrationCount(), before + 1);
    // One Vibrate call must reach the pad as one rumble call, with some strength on both motors.
    EXPECT_EQ(pad.rumble.calls, 1);
    EXPECT_GT(pad.rumble.low, 0);
    EXPECT_GT(pad.rumble.high, 0);

    pad.Detach();
    PumpFrame();
    EXPECT_EQ(input().gamepads().count(), 0);
}

}  // namespace
}  // namespace dw::test
