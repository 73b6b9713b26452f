/*
 * Drives a part component through its life on a built car: the object is made, the component is
 * added, and activation gives it its name and panel. A second test takes a wheel off, repairs the
 * car and then hides the car, watching the reported active state follow each step.
 */
#include <gtest/gtest.h>

#include "tests/game/vehicles/CrashCarFixture.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using VehicleComponentTest = test::CrashCarFixture;

TEST_F(VehicleComponentTest, NamesItsKindAndFindsThePanelOnItsOwnObject) {
    struct Case {
        DamageablePartType type;
        bool withPanel;
        const char* name;
        bool findsPanel;
    } cases[] = {
        {DamageablePartType::Door_RL, true, "Door_RL", true},
        {DamageablePartType::FrontBumper, true, "FrontBumper", true},
        {DamageablePartType::None, true, "None", false},  // None does no lookup
        {DamageablePartType::Hood, false, "Hood", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dw::GameObject* go = MakePart("Part", {0, 1, 0});
        DetachablePart* panel = c.withPanel ? go->AddComponent<DetachablePart>() : nullptr;
        // A panel on another object of the tree is not this part's.
        MakePart("Other", {0, 1, 1})->AddComponent<DetachablePart>();
        VehicleComponent* component = AddPartComponent(go, c.type);
        EXPECT_EQ(component->GetDamagePartName(), "");  // named at creation, not before
        go->SetActive(true);
        EXPECT_EQ(component->GetDamagePartName(), c.name);
        EXPECT_EQ(component->GetDamageablePartType(), c.type);
        // The None row carries a panel and must still report null, while the Hood row has none of
        // its own and must not pick up the one on Other.
        EXPECT_EQ(component->GetDetachablePart(), c.findsPanel ? panel : nullptr);
        dw::Object::DestroyImmediate(go);
        // Both objects go at once, so the next row's lookup of Car/Other cannot hit a leftover
        // from this row.
        dw::Object::DestroyImmediate(dw::GameObject::Find("Car/Other"));
    }
}

TEST_F(VehicleComponentTest, WheelIsActiveWhileAttachedAndPartsUnderAnInactiveParentAreNot) {
    AddWheelComponents();
    damage->Initialize(*controller, {});
    auto* frontRight = wheels[1]->GetComponent<VehicleComponent>();
    ASSERT_NE(frontRight, nullptr);
    EXPECT_TRUE(frontRight->IsActive());
    damage->DetachWheel(*wheels[1]);  // the kit takes the wheel off
    EXPECT_FALSE(frontRight->IsActive());
    controller->Repair();
    EXPECT_TRUE(frontRight->IsActive());

    auto* rearLeft = wheels[2]->GetComponent<VehicleComponent>();
    car->SetActive(false);
    // The wheel's own flag stays true under the hidden car, so a component reading that flag alone
    // would wrongly report active here.
    EXPECT_TRUE(rearLeft->gameObject()->activeSelf());
    EXPECT_FALSE(rearLeft->IsActive());
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
