#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/gamedata/GameDefaultData.h"
#include "game/levels/LevelManager.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/VehicleManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Vehicles::test {
namespace {

/// Cash per crushed part, paid by the complete panel.
constexpr int kCashPerCrushedPart = 50;
/// Levels on the whole map (the level map's tables hold at most 15).
constexpr int kLevelsOnTheMap = 15;

/// The shipped catalogues, played by a player who wrecks the car well: on every level the player
/// crushes the parts the level asks for (its `maxCrashParts`), at most every breakable part of the
/// car in use but its chassis frame, reaches the finish and takes the level's bonus; between two
/// levels the player buys the next car of the catalogue as soon as the cash allows and drives it.
class EconomyTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"00_Splash", "01_MainMenu"});
        ASSERT_TRUE(engine->scenes().LoadScene("01_MainMenu"));
        RunFrames(1);
        vehicles = Manager::VehicleManager::Instance();
        levels = Levels::Manager::LevelManager::Instance();
        ASSERT_NE(vehicles, nullptr);
        ASSERT_NE(levels, nullptr);
        ASSERT_NE(PlayerData::GameDefaultData::Instance(), nullptr);
    }

    /// The breakable body parts of car `index`'s drivable template, the chassis frame included.
    int BreakableParts(int index) {
        return static_cast<int>(vehicles->GetVehicle(index)
                                    ->configuredObject->GetComponentsInChildren<Core::DetachablePart>(true)
                                    .size());
    }

    /// Per car: how many levels had been played when the player could buy it (-1: never).
    std::vector<int> BoughtAfter() {
        const int cars = vehicles->GetMaxVehiclesCount();
        std::vector<int> boughtAfter(static_cast<size_t>(cars), -1);
        boughtAfter[0] = 0;
        int cash = PlayerData::GameDefaultData::Instance()->defaultPlayerCash;
        int inUse = 0;
        for (int level = 0; level <= levels->GetMaxLevelCount(); ++level) {
            for (int next = inUse + 1; next < cars && cash >= vehicles->GetVehicleProperty(next)->price;
                 ++next) {
                cash -= vehicles->GetVehicleProperty(next)->price;
                boughtAfter[static_cast<size_t>(next)] = level;
                inUse = next;
            }
            if (level == levels->GetMaxLevelCount())
                break;
            levels->SetSelectedLevel(level);
            const int crushed =
                std::min(levels->GetTrailModeLevel(level)->maxCrashParts, BreakableParts(inUse) - 1);
            cash += kCashPerCrushedPart * crushed + levels->GetSelectedLevelBonus();
        }
        return boughtAfter;
    }

    Manager::VehicleManager* vehicles = nullptr;
    Levels::Manager::LevelManager* levels = nullptr;
};

TEST_F(EconomyTest, TheFirstCarIsFreeAndOwnedAndTheSecondComesAfterAboutThreeLevels) {
    ASSERT_GE(vehicles->GetMaxVehiclesCount(), 2);
    EXPECT_EQ(vehicles->GetVehicleProperty(0)->price, 0);
    EXPECT_TRUE(vehicles->GetVehicleProperty(0)->IsBought);
    for (int i = 1; i < vehicles->GetMaxVehiclesCount(); ++i)
        EXPECT_FALSE(vehicles->GetVehicleProperty(i)->IsBought) << "car " << i << " is bought at the start";
    const int second = BoughtAfter()[1];
    EXPECT_GE(second, 2) << "the second car comes too soon";
    EXPECT_LE(second, 4) << "the second car comes too late";
}

TEST_F(EconomyTest, EveryCarIsAffordableBeforeTheLastLevel) {
    if (levels->GetMaxLevelCount() < kLevelsOnTheMap)
        GTEST_SKIP() << "the map has " << levels->GetMaxLevelCount() << " of its " << kLevelsOnTheMap
                     << " levels";
    const std::vector<int> boughtAfter = BoughtAfter();
    for (size_t i = 0; i < boughtAfter.size(); ++i) {
        EXPECT_GE(boughtAfter[i], 0) << "car " << i << " is never affordable";
        EXPECT_LT(boughtAfter[i], levels->GetMaxLevelCount()) << "car " << i << " only after the last level";
    }
    EXPECT_GE(boughtAfter.back(), levels->GetMaxLevelCount() - 3) << "the last car comes long before the end";
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::test
