#include <SDL.h>

#include "engine/input/Handheld.h"
#include "engine/input/Input.h"
#include "tests/input/InputTestSupport.h"

namespace dw::test {
namespace {

class GamepadAndVibrationTest : public InputFixture {
protected:
    /// Delivers SDL's pending events as the window module does once per frame, then runs a frame.
    void PumpFrame() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Raise(e);
        RunFrames(1);
    }
};

TEST_F(GamepadAndVibrationTest, WithoutAGamepadVibrationIsALoggedPulse) {
    ASSERT_EQ(input().gamepads().count(), 0);
    int before = Handheld::VibrationCount();
    Handheld::Vibrate();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::VibrationCount(), before + 2);
    EXPECT_EQ(log->Count(LogLevel::Info, "Vibrate: pulse"), 2);
}

// A virtual pad is a real SDL joystick device, so this runs SDL's own game controller path.
TEST_F(GamepadAndVibrationTest, AGamepadStickDrivesTheAxesAndVibrationRumblesIt) {
    struct Rumble {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } rumble;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Dentwork test pad";
    desc.userdata = &rumble;
    desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
        auto* r = static_cast<Rumble*>(user);
        ++r->calls;
        r->low = low;
        r->high = high;
        return 0;
    };
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0)
        GTEST_SKIP() << "SDL cannot make a virtual joystick here: " << SDL_GetError();
    PumpFrame();
    ASSERT_EQ(input().gamepads().count(), 1);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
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
    PumpFrame();
    EXPECT_FALSE(input().gamepads().GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input().gamepads().GetButton(SDL_CONTROLLER_BUTTON_A));

    int before = Handheld::VibrationCount();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::VibrationCount(), before + 1);
    EXPECT_EQ(rumble.calls, 1);
    EXPECT_GT(rumble.low, 0);
    EXPECT_GT(rumble.high, 0);

    SDL_JoystickDetachVirtual(device);
    PumpFrame();
    EXPECT_EQ(input().gamepads().count(), 0);
}

}  // namespace
}  // namespace dw::test
