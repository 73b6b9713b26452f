#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "game/manager/GameManager.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/ViewManager.h"
#include "tests/game/vehicles/CrashCarFixture.h"
#include "tests/support/ShownCounter.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using T = DamageablePartType;

const T kBodyKinds[] = {T::Hood,      T::Trunk,       T::ChassisFrame, T::Fender_FL, T::Fender_FR,
                        T::Fender_RL, T::Fender_RR,   T::Door_FL,      T::Door_FR,   T::Door_RL,
                        T::Door_RR,   T::FrontBumper, T::RearBumper};
const T kWheelKinds[] = {T::Wheel_FL, T::Wheel_FR, T::Wheel_RL, T::Wheel_RR};

class VehicleBehaviourDamageTest : public test::CrashCarFixture {
protected:
    std::map<T, DetachablePart*> panels;
    VehicleBehaviour* vehicle = nullptr;
    Dentwork::Manager::GameManager* game = nullptr;

    void SetUp() override {
        CrashCarFixture::SetUp();
        dw::GameObject* view = Make("GamePlay");
        // The schematic's hood slot, with pictures of its own, shows what the accounting tells it.
        hoodSlot = Make("HoodSlot", view)->AddComponent<dw::UiImage>();
        struct Pictures : dw::ReadContext {
            std::map<std::string, dw::Object*> sprites;
            dw::Object* LookupId(const std::string& id) override { return dw::GameObject::Find(id); }
            dw::Object* LoadAsset(const std::string& path, const std::string&) override {
                return sprites[path];
            }
            void Error(const std::string& problem) override { ADD_FAILURE() << problem; }
        } pictures;
        pictures.sprites = {{"normal", normalPicture.get()},
                            {"damaged", damagedPicture.get()},
                            {"disabled", disabledPicture.get()}};
        dw::ReadObjectFields(*view->AddComponent<View::GamePlayView>(), nlohmann::json::parse(R"({
            "vehicleDamageLayout": {"Hood": {"normalSprite": {"asset": "normal"},
                "damagedSprite": {"asset": "damaged"}, "disabledSprite": {"asset": "disabled"}}},
            "vehicleDamageLayoutUI": {"Hood": {"image": {"ref": "GamePlay/HoodSlot", "component": "Image"}}}})"),
                             pictures);
        Make("Fail")->AddComponent<View::FailPanelView>();
        dw::test::ShownCounter::On(*dw::GameObject::Find("Fail")).logLine = "fail panel shown";
        auto* views = Make("Views")->AddComponent<View::ViewManager>();
        const nlohmann::json gamePlay = {{"ref", "GamePlay"}, {"component", "GamePlayView"}};
        const nlohmann::json fail = {{"ref", "Fail"}, {"component", "FailPanelView"}};
        SetFields(*views, {{"_gamePlayView", gamePlay}, {"_failPanelView", fail}});
        game = Make("Game")->AddComponent<Dentwork::Manager::GameManager>();
    }

    // Panels of `kinds` around the car, spaced so that no two lie within reach of each other.
    void AddBodyParts(const std::vector<T>& kinds) {
        int i = 0;
        for (T kind : kinds) {
            const glm::vec3 place(i % 2 ? 0.95f : -0.95f, 0.75f, -2.0f + 0.35f * static_cast<float>(i));
            const std::string name = std::string(dw::EnumToName(kind)) + (panels.count(kind) ? "_2" : "");
            panels[kind] = AddPanel(name, kind, place);
            ++i;
        }
    }
    void BuildVehicle(const std::vector<T>& kinds) {
        AddBodyParts(kinds);
        AddWheelComponents();
        vehicle = car->AddComponent<VehicleBehaviour>();
        vehicle->InitializeDamageable();
    }
    static std::vector<T> AllBodyKinds() { return {std::begin(kBodyKinds), std::end(kBodyKinds)}; }
    static std::vector<T> Without(std::vector<T> kinds, std::set<T> drop) {
        std::erase_if(kinds, [&](T k) { return drop.count(k) > 0; });
        return kinds;
    }
    // Lowers a panel to `strength` with one hit of the kit (5 strength per unit of impulse).
    void DamageTo(T kind, float strength) {
        DetachablePart* panel = panels.at(kind);
        panel->OnCollision(dw::Collision(), (panel->Strength() - strength) / 5.0f);
        ASSERT_FLOAT_EQ(panel->Strength(), strength);
    }

    std::unique_ptr<dw::Sprite> normalPicture = dw::Sprite::Create(dw::Texture::White());
    std::unique_ptr<dw::Sprite> damagedPicture = dw::Sprite::Create(dw::Texture::White());
    std::unique_ptr<dw::Sprite> disabledPicture = dw::Sprite::Create(dw::Texture::White());
    dw::UiImage* hoodSlot = nullptr;
};

TEST_F(VehicleBehaviourDamageTest, FiguresFollowThePanelsAndTheOverallCountsPartComponents) {
    struct Case {
        const char* what;
        std::vector<T> bodyKinds;
        std::map<T, float> strengths;
        std::vector<int> lostWheels;
        float overall;
    } cases[] = {
        {"all seventeen kinds, intact", AllBodyKinds(), {}, {}, 100.0f},
        {"hood at 40 and one wheel lost", AllBodyKinds(), {{T::Hood, 40}}, {1}, (1700 - 60 - 100) / 17.0f},
        {"a bumper and a door dented",
         AllBodyKinds(),
         {{T::RearBumper, 25}, {T::Door_RR, 90}},
         {},
         (1700 - 75 - 10) / 17.0f},
        // Only the parts present count, in the sum as in the divisor: intact still reads 100.
        {"no rear doors",
         Without(AllBodyKinds(), {T::Door_RL, T::Door_RR}),
         {{T::Door_FL, 50}},
         {},
         (1500 - 50) / 15.0f},
        {"no rear doors, intact", Without(AllBodyKinds(), {T::Door_RL, T::Door_RR}), {}, {}, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildVehicle(c.bodyKinds);
        for (auto [kind, strength] : c.strengths)
            DamageTo(kind, strength);
        for (int w : c.lostWheels)
            damage->DetachWheel(*wheels[w]);
        // Nothing moves before a refresh.
        EXPECT_FLOAT_EQ(vehicle->OverallDamage(), 100.0f);
        vehicle->RefreshDamage();

        EXPECT_NEAR(vehicle->OverallDamage(), c.overall, 1e-3f);
        for (T kind : kBodyKinds) {
            const bool present = std::find(c.bodyKinds.begin(), c.bodyKinds.end(), kind) != c.bodyKinds.end();
            EXPECT_EQ(vehicle->SlotOf(kind)->isDamagablePartExist, present) << dw::EnumToName(kind);
            EXPECT_EQ(vehicle->SlotOf(kind)->detachablePart.Get(), present ? panels.at(kind) : nullptr);
            const float expected = c.strengths.count(kind) ? c.strengths.at(kind) : 100.0f;
            EXPECT_FLOAT_EQ(vehicle->PartDamage(kind), expected) << dw::EnumToName(kind);
        }
        for (int w = 0; w < 4; ++w) {
            const bool lost = std::find(c.lostWheels.begin(), c.lostWheels.end(), w) != c.lostWheels.end();
            EXPECT_FLOAT_EQ(vehicle->PartDamage(kWheelKinds[w]), lost ? 0.0f : 100.0f);
            EXPECT_EQ(vehicle->SlotOf(kWheelKinds[w]), nullptr);
        }
        EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), 0);  // a lost wheel is never a crushed part
        // The schematic was set up for this vehicle (the slot had no picture before) and shown the
        // hood's figure.
        const bool hoodCrushed = c.strengths.count(T::Hood) && c.strengths.at(T::Hood) < 15.0f;
        EXPECT_EQ(hoodSlot->sprite(), hoodCrushed ? damagedPicture.get() : normalPicture.get());
        hoodSlot->SetSprite(nullptr);

        dw::Object::DestroyImmediate(vehicle);
        for (auto& [kind, panel] : panels)
            dw::Object::DestroyImmediate(panel->gameObject());
        panels.clear();
        controller->Repair();
        log->Clear();
    }
}

TEST_F(VehicleBehaviourDamageTest, InitialisationReadiesTheDamageModuleAndALaterPartOfAKindWins) {
    // Placed under a holder, as runs place their vehicle: the bookkeeping is still this vehicle's.
    dw::GameObject* holder = Make("Holder");
    Make("Stray", holder)->AddComponent<VehicleComponent>();
    car->transform()->SetParent(holder->transform());
    std::vector<T> kinds = AllBodyKinds();
    kinds.push_back(T::Hood);  // a second hood, later in the tree
    BuildVehicle(kinds);
    ASSERT_TRUE(damage->isInitialized());
    EXPECT_EQ(damage->panels().size(), 14u);
    ASSERT_EQ(damage->deformableMeshes().size(), 1u);  // the body; the wheel meshes are not dented
    EXPECT_EQ(damage->deformableMeshes()[0], bodyMesh);
    EXPECT_EQ(vehicle->SlotOf(T::Hood)->detachablePart.Get(), panels.at(T::Hood));
    EXPECT_EQ(panels.at(T::Hood)->gameObject()->name(), "Hood_2");

    DamageTo(T::Hood, 30);
    vehicle->RefreshDamage();
    EXPECT_FLOAT_EQ(vehicle->PartDamage(T::Hood), 30.0f);
    // Eighteen components: the divisor is 1800 while seventeen figures make the sum.
    EXPECT_NEAR(vehicle->OverallDamage(), (1700 - 70) / 18.0f, 1e-3f);
}

TEST_F(VehicleBehaviourDamageTest, PartAtZeroIsCrushedOnceWithOneCashPop) {
    struct Case {
        T kind;
        float strength;
        int crushed;
    } cases[] = {
        {T::Door_FL, 0.0f, 1},
        {T::FrontBumper, 0.0f, 1},  // bumpers count although the schematic has no slot for them
        {T::RearBumper, 0.0f, 1},
        {T::Trunk, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dw::EnumToName(c.kind));
        BuildVehicle(AllBodyKinds());
        DamageTo(c.kind, c.strength);
        for (int refresh = 0; refresh < 3; ++refresh)
            vehicle->RefreshDamage();
        EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), c.crushed);
        EXPECT_EQ(vehicle->SlotOf(c.kind)->isCompleltyDamaged, c.crushed == 1);
        // The bare view has no cash symbol to fly and says so once per pop.
        EXPECT_EQ(log->Count(dw::LogLevel::Warning, "GamePlayView::PopCanvasCash"), c.crushed);
        EXPECT_FLOAT_EQ(vehicle->PartDamage(c.kind), c.strength);
        EXPECT_FALSE(game->IsLevelFailed());

        dw::Object::DestroyImmediate(vehicle);
        for (auto& [kind, panel] : panels)
            dw::Object::DestroyImmediate(panel->gameObject());
        panels.clear();
        log->Clear();
    }
}

TEST_F(VehicleBehaviourDamageTest, CrushedChassisFrameFailsTheRunBeforeTheLaterPartsAreCounted) {
    struct Case {
        const char* what;
        bool withChassis;
        std::map<T, float> strengths;
        bool failedBefore;
        bool failedAfter;
        int crushed;
    } cases[] = {
        {"chassis and a door crushed together",
         true,
         {{T::ChassisFrame, 0}, {T::Door_FL, 0}},
         false,
         true,
         2},
        {"the hood before the chassis", true, {{T::Hood, 0}, {T::ChassisFrame, 0}}, false, true, 2},
        {"chassis dented, not crushed", true, {{T::ChassisFrame, 10}}, true, false, 0},
        {"no chassis frame leaves the flag alone", false, {{T::Door_FL, 0}}, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildVehicle(c.withChassis ? AllBodyKinds() : Without(AllBodyKinds(), {T::ChassisFrame}));
        game->SetIsLevelFailed(c.failedBefore);
        for (auto [kind, strength] : c.strengths)
            DamageTo(kind, strength);
        log->Clear();
        dw::test::ShownCounter::On(*dw::GameObject::Find("Fail"));  // hidden again for this case
        vehicle->RefreshDamage();

        EXPECT_EQ(game->IsLevelFailed(), c.failedAfter);
        EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), c.crushed);
        // The failure sequence starts right after the chassis frame, before the walk goes on: the
        // pops of the parts that come before it in slot order precede it, those after follow it.
        std::vector<std::string> calls;
        for (const dw::LogEntry& e : log->entries()) {
            // Without an interstitial the failure opens the fail panel at once.
            for (const char* op : {"PopCanvasCash", "fail panel shown"}) {
                if (e.message.find(op) != std::string::npos)
                    calls.emplace_back(op);
            }
        }
        std::vector<std::string> expected;
        if (c.strengths.count(T::Hood))
            expected = {"PopCanvasCash", "PopCanvasCash", "fail panel shown"};
        else if (c.failedAfter && c.withChassis)
            expected = {"PopCanvasCash", "fail panel shown", "PopCanvasCash"};
        else
            expected.assign(static_cast<size_t>(c.crushed), "PopCanvasCash");
        EXPECT_EQ(calls, expected);

        dw::Object::DestroyImmediate(vehicle);
        for (auto& [kind, panel] : panels)
            dw::Object::DestroyImmediate(panel->gameObject());
        panels.clear();
    }
}

TEST_F(VehicleBehaviourDamageTest, RemovingThePartsTakesPanelsThatCameOffWithThem) {
    BuildVehicle({T::Door_FL, T::Hood});
    RunFrames(2);
    DetachablePart* door = panels.at(T::Door_FL);
    door->OnCollision(dw::Collision(), 25);
    ASSERT_TRUE(door->IsBroken());
    ASSERT_EQ(door->transform()->parent(), nullptr);
    const dw::Ref<dw::GameObject> doorObject(door->gameObject());
    const dw::Ref<dw::GameObject> hoodObject(panels.at(T::Hood)->gameObject());
    const dw::Ref<dw::GameObject> wheelObject(wheels[0]->gameObject());

    vehicle->DestroyDeAttachedVehicleComponenets();
    RunFrames(1);
    EXPECT_FALSE(doorObject);
    EXPECT_FALSE(hoodObject);
    EXPECT_FALSE(wheelObject);
    EXPECT_NE(dw::GameObject::Find("Car"), nullptr);  // the vehicle itself is its owner's to remove
}

// The whole chain on real Bullet contacts: balls hit the car's side; the kit raises the player
// collision (where the refresh runs, as the collision handler does), then dents the car and hands
// the hit to the door, which loses strength, loosens and swings, comes off and is switched off.
TEST_F(VehicleBehaviourDamageTest, DoorLosesStrengthOnRealHitsLoosensSwingsComesOffAndIsCrushed) {
    // A wall on the car's right keeps the balls from the left from pushing it away.
    dw::GameObject* wall = Make("Wall");
    wall->transform()->SetPosition({1.2f, 1.0f, 0.0f});
    wall->AddComponent<dw::BoxCollider>()->SetSize({0.4f, 2.0f, 8.0f});
    // The door is hinged along its bottom edge with its weight outboard: once loose it falls open.
    dw::GameObject* weight = Make("DoorWeight", car);
    weight->transform()->SetLocalPosition({-1.05f, 0.75f, 0.6f});
    panels[T::Door_FL] =
        AddPanel("Door_FL", T::Door_FL, {-0.95f, 0.75f, 0.6f},
                 {{"strength", 60}, {"maxContactMagnitude", 1.2}, {"COM", {{"ref", "Car/DoorWeight"}}}},
                 {0.06f, 0.5f, 1.0f}, {0.0f, -0.25f, 0.0f}, {0.0f, 0.0f, 1.0f});
    AddWheelComponents();
    vehicle = car->AddComponent<VehicleBehaviour>();
    DetachablePart* door = panels.at(T::Door_FL);
    RunSeconds(1.0);  // settle on the wheels
    vehicle->InitializeDamageable();
    dw::CarController::SetPlayerVehicle(controller);

    std::vector<float> seen;  // the door's figure at each refresh, with its strength at that moment
    bool figuresTrail = true;
    const dw::SubscriptionId id =
        dw::CarController::OnPlayerCollision().Subscribe([&](dw::CarController&, const dw::Collision&) {
            vehicle->RefreshDamage();
            seen.push_back(vehicle->PartDamage(T::Door_FL));
            figuresTrail = figuresTrail && vehicle->PartDamage(T::Door_FL) == door->Strength();
        });
    // A heavy ball at the body just behind the door (not at the door itself, whose own body would
    // take the contact), across the car from its left.
    auto throwBall = [&]() {
        dw::GameObject* ball = Make("Ball");
        dw::Transform* t = car->transform();
        ball->transform()->SetPosition(t->TransformPoint({-4.0f, 0.7f, -0.35f}));
        ball->AddComponent<dw::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<dw::Rigidbody>();
        body->SetMass(600);
        body->SetUseGravity(false);
        body->SetVelocity(t->right() * 30.0f);
        RunSeconds(0.4);
        dw::Object::DestroyImmediate(ball);
    };

    const auto* joint = door->GetComponent<dw::ConfigurableJoint>();
    ASSERT_EQ(Motions(*joint), kLocked);
    bool loosened = false;
    float swing = 0.0f;
    for (int ball = 0; ball < 12 && !door->IsBroken(); ++ball) {
        throwBall();
        if (!door->IsBroken() && door->Strength() <= 35.0f) {
            loosened = loosened || Motions(*joint) == kLoose;
            const glm::quat relative =
                glm::inverse(car->transform()->rotation()) * door->transform()->rotation();
            swing = std::max(swing, glm::degrees(glm::angle(relative)));
        }
    }
    dw::CarController::OnPlayerCollision().Unsubscribe(id);

    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.front(), 60.0f);  // the starting strength: the first hit is not in it yet
    EXPECT_TRUE(figuresTrail);
    EXPECT_TRUE(loosened);
    EXPECT_GT(swing, 2.0f);
    ASSERT_TRUE(door->IsBroken());
    EXPECT_FLOAT_EQ(door->Strength(), 0.0f);
    EXPECT_EQ(door->transform()->parent(), nullptr);
    vehicle->RefreshDamage();  // the next collision's refresh, if the door's last one had none
    EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), 1);
    EXPECT_FLOAT_EQ(vehicle->PartDamage(T::Door_FL), 0.0f);
    RunSeconds(5.0);
    EXPECT_FALSE(door->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
