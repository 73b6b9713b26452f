#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "engine/input/Handheld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/view/ModeSelectionView.h"
#include "tests/game/view/ShowRoomViewsFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

// Seconds after which every stat tween (0.5 s delay + 0.5 s) and list glide has settled.
constexpr double kSettle = 1.2;
// Seconds after which a drive-in (0.5 s wait + 2.25 s drive) has handed the buttons back.
constexpr double kDriveIn = 3.0;

using VehicleSelectionViewTest = ShowRoomViewsFixture;

// The set-up on the first frame: one card per vehicle under the list, named after it, with the
// lock on every vehicle not bought and the in-use marker on the vehicle in use; the list is
// 146.66 units wide per card; the in-use card is centred half a second later; the browse buttons
// wait for the drive-in.
TEST_F(VehicleSelectionViewTest, SetUpBuildsOneCardPerVehicleAndCentresTheVehicleInUse) {
    LoadMenu(/*inUse=*/1);
    EXPECT_TRUE(Showroom()->IsActive());
    EXPECT_NEAR(dynamic_cast<dw::RectTransform*>(List()->transform())->rect().size.x, 3 * 146.66f, 1e-3f);
    ASSERT_EQ(List()->GetListBoxCount(), 3);
    for (int i = 0; i < 3; ++i) {
        dw::GameObject* card = Card(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(List()->GetListBox(i)->gameObject(), card);
        std::string upper = i == 0 ? "DUSTY HATCH" : i == 1 ? "HAULER VAN" : "RIDGE PICKUP";
        EXPECT_EQ(card->transform()->Find("Name")->gameObject()->GetComponent<dw::Text>()->text(), upper);
        const bool owned = i <= 1;
        EXPECT_EQ(card->transform()->Find("Lock")->gameObject()->activeSelf(), !owned) << i;
        EXPECT_EQ(card->transform()->Find("InUse")->gameObject()->activeSelf(), i == 1) << i;
    }
    EXPECT_TRUE(BrowseDisabled());
    EXPECT_EQ(TextAt("VehicleSelectionView/MainButton/Label"), "PLAY");
    EXPECT_EQ(BackLabel(), "EXIT") << "the top bar's back button is labelled for the showroom";

    RunSeconds(kSettle);
    EXPECT_EQ(List()->GetCenteredBox()->listBoxID(), 1);
    RunSeconds(kDriveIn);
    EXPECT_TRUE(BrowseEnabled()) << "the drive-in's end hands the buttons back";
}

// Next and previous wrap at both ends; each step takes the buttons away until the new vehicle has
// driven in, refreshes the title and centres the new vehicle's card, which is drawn on top.
TEST_F(VehicleSelectionViewTest, BrowsingWrapsCentresTheCardAndHoldsTheButtonsForTheDriveIn) {
    struct Case {
        const char* what;
        std::vector<int> steps;  // +1 next, -1 previous, each from where the case before ended
        int expected;
    };
    const std::vector<Case> cases{
        {"previous on the first selects the last", {-1}, 2},
        {"next on the last selects the first", {+1}, 0},
        {"next steps on", {+1, +1}, 2},
    };
    LoadMenu();
    RunSeconds(kDriveIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int step : c.steps) {
            ASSERT_TRUE(BrowseEnabled());
            const int clicks = Played("Audio/Click");
            if (step > 0)
                Showroom()->OnNextVehicleClick();
            else
                Showroom()->OnPreviosVehicleClick();
            EXPECT_TRUE(BrowseDisabled());
            EXPECT_EQ(Played("Audio/Click") - clicks, 1);
            RunSeconds(kDriveIn);
        }
        EXPECT_EQ(Played("Audio/ScrollerTick"), 0) << "the list's own glide is no drag";
        EXPECT_EQ(Vehicles()->GetSelectedVehicleIndex(), c.expected);
        EXPECT_EQ(TextAt("VehicleSelectionView/StatsPanel/Title"), kCatalogue[c.expected].name);
        EXPECT_EQ(List()->GetCenteredBox()->listBoxID(), c.expected);
        dw::Transform* cards = List()->transform();
        EXPECT_EQ(cards->GetChild(cards->childCount() - 1)->gameObject(), Card(c.expected));
        EXPECT_TRUE(BrowseEnabled());
    }
    EXPECT_EQ(Vehicles()->GetLastSelectedVehicleIndex(), 0) << "browsing changes no vehicle in use";
}

// The stats panel per vehicle: bars animate from where they stand to parts / 13, speed / 300,
// acceleration / 100 and handling / 100, numbers show 100 × the bar ("00"), the parts number counts
// down from 13, and the main button and price tag follow the purchase state.
TEST_F(VehicleSelectionViewTest, StatsBarsAndMainButtonFollowTheSelectedVehicle) {
    struct Case {
        int index;
        float parts, speed, acceleration, handling;
        const char *partsText, *speedText, *accelerationText, *handlingText, *label;
        bool priceShown;
        const char* price;
    };
    const std::vector<Case> cases{
        {0, 10 / 13.0f, 0.5f, 0.4f, 0.6f, "10", "50", "40", "60", "PLAY", false, nullptr},
        {1, 1.0f, 1.0f, 0.8f, 0.9f, "13", "100", "80", "90", "BUY", true, "1500"},
        {2, 11 / 13.0f, 0.7f, 0.55f, 0.35f, "11", "70", "55", "35", "BUY", true, "3500"},
    };
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(kCatalogue[c.index].name);
        while (Vehicles()->GetSelectedVehicleIndex() != c.index)
            Showroom()->OnNextVehicleClick();
        const float partsFrom = FillAt("VehicleSelectionView/StatsPanel/BreakablePartsRow/Fill");
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(FillAt("VehicleSelectionView/StatsPanel/BreakablePartsRow/Fill"), partsFrom)
            << "bars wait half a second";
        RunSeconds(kSettle);
        const std::string stats = "VehicleSelectionView/StatsPanel/";
        EXPECT_NEAR(FillAt(stats + "BreakablePartsRow/Fill"), c.parts, 1e-4f);
        EXPECT_NEAR(FillAt(stats + "SpeedRow/Fill"), c.speed, 1e-4f);
        EXPECT_NEAR(FillAt(stats + "AccelerationRow/Fill"), c.acceleration, 1e-4f);
        EXPECT_NEAR(FillAt(stats + "HandlingRow/Fill"), c.handling, 1e-4f);
        EXPECT_EQ(TextAt(stats + "BreakablePartsRow/Value"), c.partsText);
        EXPECT_EQ(TextAt(stats + "SpeedRow/Value"), c.speedText);
        EXPECT_EQ(TextAt(stats + "AccelerationRow/Value"), c.accelerationText);
        EXPECT_EQ(TextAt(stats + "HandlingRow/Value"), c.handlingText);
        EXPECT_EQ(TextAt("VehicleSelectionView/MainButton/Label"), c.label);
        EXPECT_EQ(At("VehicleSelectionView/PriceTag")->activeSelf(), c.priceShown);
        if (c.price) {
            EXPECT_EQ(TextAt("VehicleSelectionView/PriceTag/Price"), c.price);
        }
    }
}

// The breakable-parts number counts from 13 down to the vehicle's count; the price counts on from
// the last price shown.
TEST_F(VehicleSelectionViewTest, CountersRunFromThirteenAndFromTheLastPrice) {
    LoadMenu();
    RunSeconds(kSettle);
    Showroom()->OnNextVehicleClick();  // 1500
    RunSeconds(kSettle);
    Showroom()->OnNextVehicleClick();  // 3500, from 1500
    RunSeconds(0.75);                  // halfway through the count
    const int price = std::stoi(TextAt("VehicleSelectionView/PriceTag/Price"));
    EXPECT_GT(price, 2000);
    EXPECT_LT(price, 3000);
    const int parts = std::stoi(TextAt("VehicleSelectionView/StatsPanel/BreakablePartsRow/Value"));
    EXPECT_EQ(parts, 12) << "halfway from 13 to 11";
}

// The main button: buying with enough cash (exactly the price included) marks the vehicle bought,
// saves it, takes the price and updates the top bar; short cash opens the offer and changes
// nothing; a bought vehicle becomes the one in use and the mode selection opens.
TEST_F(VehicleSelectionViewTest, MainButtonBuysRefusesOrSelects) {
    struct Case {
        const char* what;
        int vehicle, cash;
        const char* labelBefore;
        bool bought;
        int cashAfter;
        bool offerOpens, modeSelectionOpens;
    };
    const std::vector<Case> cases{
        {"cash equal to the price buys", 1, 1500, "BUY", true, 0, false, false},
        {"more cash buys and keeps the rest", 2, 5000, "BUY", true, 1500, false, false},
        {"one short opens the offer", 1, 1499, "BUY", false, 1499, true, false},
        {"the vehicle in use opens the mode selection", 0, 700, "PLAY", true, 700, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadMenu();
        Game()->SetPlayerCash(c.cash);
        while (Vehicles()->GetSelectedVehicleIndex() != c.vehicle)
            Showroom()->OnNextVehicleClick();
        RunSeconds(kSettle);
        EXPECT_EQ(TextAt("VehicleSelectionView/MainButton/Label"), c.labelBefore);
        const int storedBefore = StoredCash();
        Modes()->gameObject()->SetActive(false);
        const int pulsesBefore = dw::Handheld::VibrationCount();
        const int clicksBefore = Played("Audio/Click"), buzzesBefore = Played("Audio/ErrorBuzz");

        Showroom()->OnSelectVehicleClick();
        RunFrames(1);
        EXPECT_EQ(Vehicles()->GetVehicleProperty(c.vehicle)->IsBought, c.bought);
        EXPECT_EQ(Game()->PlayerCash(), c.cashAfter);
        EXPECT_EQ(Offer()->gameObject()->activeSelf(), c.offerOpens);
        EXPECT_EQ(dw::Handheld::VibrationCount() - pulsesBefore, c.offerOpens ? 1 : 0);
        EXPECT_EQ(Played("Audio/ErrorBuzz") - buzzesBefore, c.offerOpens ? 1 : 0);
        EXPECT_EQ(Played("Audio/Click") - clicksBefore, c.offerOpens ? 0 : 1);
        EXPECT_EQ(Modes()->IsActive(), c.modeSelectionOpens);
        EXPECT_EQ(Showroom()->IsActive(), !c.modeSelectionOpens);
        const bool purchased = c.bought && c.vehicle != 0;
        // The top bar saves the cash as soon as it shows a purchase.
        EXPECT_EQ(StoredCash(), purchased ? c.cashAfter : storedBefore);
        if (purchased) {
            EXPECT_EQ(TextAt("VehicleSelectionView/MainButton/Label"), "SELECT");
            EXPECT_FALSE(At("VehicleSelectionView/PriceTag")->activeSelf());
            EXPECT_FALSE(Card(c.vehicle)->transform()->Find("Lock")->gameObject()->activeSelf());
            std::string stored = R"({"IsBought":true})";
            for (int i = 1; i < 3; ++i)
                stored += i == c.vehicle ? R"(,{"IsBought":true})" : R"(,{"IsBought":false})";
            EXPECT_NE(StoredVehicleFile().find(stored), std::string::npos) << StoredVehicleFile();
            EXPECT_EQ(Vehicles()->GetLastSelectedVehicleIndex(), 0) << "a purchase is not yet a selection";
        }
        if (c.offerOpens)
            Offer()->SetViewActive(false);
    }
}

// After a purchase the second click makes the vehicle the one in use: the marker moves, the file
// keeps the choice, the showroom hides and the mode selection opens.
TEST_F(VehicleSelectionViewTest, SecondClickAfterAPurchaseMakesTheVehicleTheOneInUse) {
    LoadMenu();
    Game()->SetPlayerCash(2000);
    Showroom()->OnNextVehicleClick();
    Showroom()->OnSelectVehicleClick();
    ASSERT_TRUE(Vehicles()->IsSelectedVehicleBought());
    ASSERT_EQ(Game()->PlayerCash(), 500);
    Showroom()->OnSelectVehicleClick();
    EXPECT_EQ(Game()->PlayerCash(), 500);
    EXPECT_EQ(Vehicles()->GetLastSelectedVehicleIndex(), 1);
    EXPECT_NE(StoredVehicleFile().find(R"("lastSelectedIndex":1)"), std::string::npos) << StoredVehicleFile();
    EXPECT_FALSE(Card(0)->transform()->Find("InUse")->gameObject()->activeSelf());
    EXPECT_TRUE(Card(1)->transform()->Find("InUse")->gameObject()->activeSelf());
    EXPECT_FALSE(Showroom()->IsActive());
    EXPECT_TRUE(Modes()->IsActive());
    EXPECT_EQ(Reported("Selected_Vehicle_Hauler_Van"), 1);

    // Shown again (the top bar's back button), the same vehicle now reads "PLAY".
    Showroom()->SetViewActive(true);
    EXPECT_EQ(TextAt("VehicleSelectionView/MainButton/Label"), "PLAY");
    EXPECT_TRUE(BrowseDisabled());
}

// Dragging the list: coming to rest on another card selects that vehicle; coming back to the card
// that was centred selects nothing.
TEST_F(VehicleSelectionViewTest, DraggingTheListSelectsTheCardItRestsOn) {
    struct Case {
        const char* what;
        float boxes;  // how far the pointer moves, in box spacings (negative: leftwards)
        bool changes;
    };
    const std::vector<Case> cases{
        {"one card to the left", -1.0f, true},
        {"a nudge that springs back", 0.2f, false},
        {"one card to the right", 1.0f, true},
    };
    LoadMenu();
    RunSeconds(kDriveIn);
    dw::CircularScrollingList* list = List();
    const auto corners = dynamic_cast<dw::RectTransform*>(list->transform())->GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const float spacing = (corners[2].x - corners[0].x) / 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Vehicles()->GetSelectedVehicleIndex();
        const int ticks = Played("Audio/ScrollerTick");
        dw::PointerEventData e;
        e.position = e.pressPosition = centre;
        list->OnBeginDrag(e);
        const int frames = 40;  // slowly, so that the list hardly coasts
        for (int f = 1; f <= frames; ++f) {
            e.position = centre + glm::vec2(c.boxes * spacing * static_cast<float>(f) / frames, 0.0f);
            list->OnDrag(e);
            RunFrames(1);
        }
        RunFrames(10);
        list->OnEndDrag(e);
        RunSeconds(kSettle);
        ASSERT_FALSE(list->IsMoving());
        const int centred = list->GetCenteredBox()->listBoxID();
        EXPECT_EQ(centred != before, c.changes) << "centred " << centred;
        EXPECT_EQ(Played("Audio/ScrollerTick") - ticks, c.changes ? 1 : 0);
        EXPECT_EQ(Vehicles()->GetSelectedVehicleIndex(), centred);
        EXPECT_EQ(TextAt("VehicleSelectionView/StatsPanel/Title"), kCatalogue[centred].name);
        RunSeconds(kDriveIn);
    }
}

// The showroom and the cash offer drawn at 1920 x 1080: the main button shows its "PLAY" picture
// and, once open, the offer's panel covers the middle of the screen. The pictures are kept as
// dentwork-showroom-view.png and dentwork-cash-offer.png in the temporary folder.
TEST_F(VehicleSelectionViewTest, ShowroomAndOfferAreDrawn) {
    LoadMenu();
    auto* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    RunSeconds(kDriveIn);
    std::string problem;
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_TRUE(render->SaveScreenshot((folder / "dentwork-showroom-view.png").string(), problem)) << problem;
    // The middle of the main button, as a share of the screen with y up.
    dw::Image picture = render->ReadPixels();
    const dw::Color button = picture.At(static_cast<int>(0.9f * static_cast<float>(picture.width)),
                                        static_cast<int>(0.148f * static_cast<float>(picture.height)));
    EXPECT_GT(button.g, button.r + 0.3f) << "the green \"PLAY\" picture";

    Game()->SetPlayerCash(0);
    Showroom()->OnNextVehicleClick();
    Showroom()->OnSelectVehicleClick();
    RunSeconds(2.5);
    EXPECT_TRUE(render->SaveScreenshot((folder / "dentwork-cash-offer.png").string(), problem)) << problem;
    picture = render->ReadPixels();
    const dw::Color watch =
        picture.At(picture.width / 2, static_cast<int>(0.385f * static_cast<float>(picture.height)));
    EXPECT_GT(watch.g, watch.r + 0.3f) << "the green watch button in the middle of the panel";
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
