#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/vehicles/ShowRoomFixture.h"

namespace Velmora::Dentwork::Vehicles::test {
namespace {

using VehicleManagerTest = ShowRoomFixture;

// First start, without a progress file: the catalogue keeps its own purchase states, vehicle 0 is
// selected and last chosen, one hidden model per vehicle waits under the holder, nothing is written.
TEST_F(VehicleManagerTest, FirstStartUsesTheCatalogue) {
    const std::vector<std::vector<bool>> catalogues = {
        {true}, {true, false, false, false}, {false, true, true}};
    for (const std::vector<bool>& bought : catalogues) {
        SCOPED_TRACE(bought.size());
        LoadShowRoom(bought);
        Manager::VehicleManager* vehicles = Vehicles();
        ASSERT_NE(vehicles, nullptr);
        EXPECT_EQ(vehicles->GetMaxVehiclesCount(), static_cast<int>(bought.size()));
        EXPECT_EQ(CatalogueBought(), bought);
        EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), 0);
        EXPECT_EQ(vehicles->GetLastSelectedVehicleIndex(), 0);
        EXPECT_EQ(vehicles->GetSelectedVehicle(), vehicles->GetVehicle(0));
        EXPECT_EQ(vehicles->GetSelectedVehicleName(), "Car0");
        EXPECT_EQ(vehicles->IsSelectedVehicleBought(), bought[0]);
        EXPECT_TRUE(vehicles->IsLastSelectedVehicle());
        EXPECT_EQ(vehicles->GetSelectedVehicleMaxBreakableParts(), 11);
        EXPECT_EQ(vehicles->GetShowroomSplinePoints(), path);
        for (int i = 0; i < vehicles->GetMaxVehiclesCount(); ++i) {
            ASSERT_NE(Model(i), nullptr);
            EXPECT_EQ(Model(i)->transform()->parent(), vehicles->ShowRoomVehicleHolder());
            EXPECT_FALSE(Model(i)->gameObject()->activeSelf());
        }
        EXPECT_FALSE(StoredFile().has_value());
    }
}

// Browsing by ±1 wraps at both ends; a single vehicle is browsed to itself. After every browse all
// models but the selected one are hidden at point 0, and only the selected one drives in.
TEST_F(VehicleManagerTest, BrowsingWrapsAndDrivesInOnlyTheSelectedModel) {
    struct Case {
        int vehicles;
        int from;
        int step;
        int expected;
    };
    const Case cases[] = {
        {4, 3, 1, 0}, {4, 0, -1, 3}, {4, 1, 1, 2}, {4, 2, -1, 1}, {1, 0, 1, 0}, {1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicles) + " vehicles, " + std::to_string(c.from) + " by " +
                     std::to_string(c.step));
        LoadShowRoom(std::vector<bool>(static_cast<size_t>(c.vehicles), true));
        Manager::VehicleManager* vehicles = Vehicles();
        vehicles->ChangeToSelectedVehicle(c.from);
        RunSeconds(1.0);  // the model of `from` is on its way
        vehicles->ChangeVehicle(c.step);
        EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), c.expected);
        EXPECT_EQ(vehicles->GetSelectedVehicle(), vehicles->GetVehicle(c.expected));
        for (int i = 0; i < c.vehicles; ++i) {
            EXPECT_EQ(Model(i)->gameObject()->activeSelf(), i == c.expected) << "model " << i;
            EXPECT_EQ(Model(i)->transform()->position(), path[0]) << "model " << i;
        }
        RunSeconds(1.0);
        for (int i = 0; i < c.vehicles; ++i)
            EXPECT_EQ(Model(i)->transform()->position() != path[0], i == c.expected) << "model " << i;
    }
}

// Browsing changes the shown vehicle only: the file is written when an owned vehicle is chosen, and
// the next start opens on the vehicle last chosen, not on the one last shown.
TEST_F(VehicleManagerTest, RestartShowsTheVehicleLastChosenForPlay) {
    LoadShowRoom({true, false, true, false});
    Manager::VehicleManager* vehicles = Vehicles();
    vehicles->ChangeVehicle(1);
    EXPECT_FALSE(vehicles->IsSelectedVehicleBought());
    EXPECT_FALSE(vehicles->IsLastSelectedVehicle());
    EXPECT_FALSE(StoredFile().has_value()) << "browsing to an unowned vehicle wrote the file";
    vehicles->ChangeVehicle(1);
    vehicles->SetLastSelectedVehicle();
    EXPECT_EQ(
        StoredFile(),
        R"({"lastSelectedIndex":2,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":false},{"IsBought":true},{"IsBought":false}]})");
    vehicles->ChangeVehicle(1);
    EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), 3);

    Restart();
    vehicles = Vehicles();
    EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), 2);
    EXPECT_EQ(vehicles->GetLastSelectedVehicleIndex(), 2);
    EXPECT_EQ(vehicles->GetSelectedVehicle(), vehicles->GetVehicle(2));
    EXPECT_TRUE(vehicles->IsLastSelectedVehicle());
}

// A purchase as the vehicle view makes it (set the flag, save) reaches the file and survives a restart
// into a fresh scene, where the catalogue starts with the vehicle unowned again.
TEST_F(VehicleManagerTest, PurchaseIsStoredAndRestored) {
    LoadShowRoom({true, false, false});
    Manager::VehicleManager* vehicles = Vehicles();
    vehicles->ChangeToSelectedVehicle(2);
    vehicles->GetSelectedVehicleProperty()->IsBought = true;
    vehicles->SaveData();
    EXPECT_EQ(
        StoredFile(),
        R"({"lastSelectedIndex":0,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":false},{"IsBought":true}]})");
    vehicles->SetLastSelectedVehicle();

    Restart();
    EXPECT_EQ(CatalogueBought(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Vehicles()->GetSelectedVehicleIndex(), 2);
    EXPECT_TRUE(Vehicles()->IsSelectedVehicleBought());
    // Saving again without a change writes the same bytes.
    const std::optional<std::string> before = StoredFile();
    Vehicles()->SaveData();
    EXPECT_EQ(StoredFile(), before);
}

// Vehicle numbers outside the catalogue fail with the list's out-of-range error.
TEST_F(VehicleManagerTest, NumbersOutsideTheCatalogueAreRefused) {
    LoadShowRoom({true, false});
    Manager::VehicleManager* vehicles = Vehicles();
    for (int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(vehicles->GetVehicle(index), std::out_of_range);
        EXPECT_THROW(vehicles->GetShowRoomVehicle(index), std::out_of_range);
        EXPECT_THROW(vehicles->SetSelectedVehicle(index), std::out_of_range);
    }
    EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), 0);
}

// Hiding the showroom hides its root object; showing it brings it back.
TEST_F(VehicleManagerTest, ShowRoomCanBeHiddenAndShown) {
    LoadShowRoom({true});
    dw::GameObject* root = dw::GameObject::Find("ShowRoom");
    ASSERT_NE(root, nullptr);
    Vehicles()->SetShowRoomActive(false);
    EXPECT_FALSE(root->activeSelf());
    Vehicles()->SetShowRoomActive(true);
    EXPECT_TRUE(root->activeSelf());
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::test
