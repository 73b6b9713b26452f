#include <gtest/gtest.h>

#include "game/vehicles/DetachablePart.h"
#include "tests/vehiclekit/CarFixture.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using DetachablePartTest = dw::test::CarFixture;

// The damage module hands hits only to the panels it finds in the vehicle's tree, so a body panel
// the kit does not recognise would never lose strength, loosen or come off.
TEST_F(DetachablePartTest, DamageModuleListsTheVehiclesBodyPanels) {
    dw::GameObject* door = Make("Door_FL", car);
    door->transform()->SetLocalPosition({-0.9f, 0.75f, 0.6f});
    auto* panel = door->AddComponent<DetachablePart>();
    dw::GameObject* hood = Make("Hood", car);
    hood->SetActive(false);  // inactive panels are listed too
    auto* hoodPanel = hood->AddComponent<DetachablePart>();

    damage->Initialize(*controller, {});

    ASSERT_EQ(damage->panels().size(), 2u);
    EXPECT_EQ(damage->panels()[0].Get(), panel);
    EXPECT_EQ(damage->panels()[1].Get(), hoodPanel);
    EXPECT_FLOAT_EQ(static_cast<dw::DamagePanel*>(panel)->MaxContactMagnitude(), 1.0f);
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
