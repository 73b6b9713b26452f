#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/physics/Collision.h"
#include "engine/vehiclekit/CarController.h"
#include "game/vehicles/ImpactRumble.h"
#include "tests/game/manager/MainMenuServicesFixture.h"
#include "tests/support/VirtualGamepad.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

// The main scene's settings on a virtual gamepad (a real SDL joystick device, through SDL's game
// controller path), hit by the player vehicle's collisions.
class ImpactRumbleTest : public Dentwork::Manager::test::MainMenuServicesFixture {
protected:
    /// Delivers SDL's pending events as the window module does, then runs a frame.
    void PumpFrame() {
        dw::test::VirtualGamepad::PumpEvents();
        RunFrames(1);
    }
};

TEST_F(ImpactRumbleTest, HitsRumbleByImpulseOnlyWhileVibrationIsOn) {
    dw::test::VirtualGamepad pad;  // plugged in once the engine runs
    if (!pad.attached())
        GTEST_SKIP() << "SDL cannot make a virtual joystick here: " << SDL_GetError();
    OpenMainMenu();
    PumpFrame();
    auto* car = Make("Car")->AddComponent<dw::CarController>();
    auto* rumbler = Make("Rumble")->AddComponent<ImpactRumble>();
    struct Case {
        bool vibration;
        float impulse;   // newton-seconds
        int calls;       // rumbles asked of the pad
        float strength;  // of the last one
        int milliseconds;
    } cases[] = {
        {true, 1000.0f, 0, 0.0f, 0},     // a scrape
        {true, 1500.0f, 0, 0.0f, 0},     // the threshold itself is still a scrape
        {true, 8250.0f, 1, 0.5f, 190},   // half way
        {true, 40000.0f, 1, 1.0f, 320},  // harder than full
        {false, 40000.0f, 0, 0.0f, 0},   // vibration off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        Settings()->SetIsViberation(c.vibration);
        pad.rumble = {};
        const dw::Collision hit({dw::ContactPoint{}}, {0.0f, 0.0f, -c.impulse});
        dw::CarController::OnPlayerCollision().Invoke(*car, hit);
        EXPECT_EQ(pad.rumble.calls, c.calls);
        if (c.calls > 0) {
            EXPECT_NEAR(pad.rumble.low / 65535.0f, c.strength, 1e-3f);
            EXPECT_EQ(rumbler->Milliseconds(rumbler->Strength(c.impulse)), c.milliseconds);
        }
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
