/*
 * Checks what a crash or a slide shows: sparks, debris, camera shake, slow motion and tyre marks.
 * The fixture puts the effects on the car and a particle system, skid marks and a chase camera in
 * the scene; nothing here links them to the effects, so the tests also show that they are found.
 * Hits are built by hand and given straight to ShowHit, which makes their strength exact. The time
 * scale and the kit settings are global, so the test that changes them puts them back itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/CrashEffects.h"
#include "engine/vehiclekit/KitSettings.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

class CrashEffectsTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        effects = car->AddComponent<CrashEffects>();
        GameObject* scene = Make("Effects");
        particles = scene->AddComponent<ParticleSystem>();
        marks = scene->AddComponent<SkidMarks>();
        GameObject* rig = Make("Rig");
        rig->AddComponent<Camera>();
        chase = rig->AddComponent<ChaseCamera>();
        chase->SetTarget(car->transform());
    }
    // The contact sits ahead of the car and its normal points back along -z, as in a front hit.
    // The raw impulse is the derived one times 10000, the inverse of DamageModule::DerivedImpulse:
    // 4.0 becomes 40000.
    Collision Hit(float derivedImpulse) const {
        ContactPoint contact;
        contact.point = car->transform()->position() + glm::vec3(0, 0.8f, 2.1f);
        contact.normal = {0, 0, -1};
        return Collision({contact}, contact.normal * (derivedImpulse * 10000.0f));
    }
    CrashEffects* effects = nullptr;
    ParticleSystem* particles = nullptr;
    SkidMarks* marks = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(CrashEffectsTest, HitsThrowSparksDebrisAndShakeByTheirStrength) {
    struct Case {
        float impulse;
        bool sparks, debris;
    };
    // Taken from the component, so the cases follow its tuning; the middle case needs sparkImpulse
    // to lie below heavyImpulse.
    const float light = effects->sparkImpulse, heavy = effects->heavyImpulse;
    for (Case c : {Case{light * 0.5f, false, false}, Case{(light + heavy) / 2, true, false},
                   Case{heavy * 2, true, true}}) {
        // Without this, particles of the previous case would count for this one.
        particles->Clear();
        RunFrames(1);  // a fresh frame budget
        const float shakeBefore = chase->shake();
        effects->ShowHit(Hit(c.impulse), c.impulse);
        // Sparks and debris share one particle system, so debris is told apart by its start colour
        // and size.
        int bits = 0;
        for (const auto& p : particles->particles())
            bits +=
                p.startColor.r == effects->debris.startColor.r && p.startSize == effects->debris.startSize;
        EXPECT_EQ(!particles->particles().empty(), c.sparks) << c.impulse;
        EXPECT_EQ(bits > 0, c.debris) << c.impulse;
        EXPECT_EQ(chase->shake() > shakeBefore, c.sparks) << c.impulse;
        RunSeconds(3);
    }
}

TEST_F(CrashEffectsTest, AHardHitSlowsTimeForItsRealSecondsUnlessSwitchedOffOrTheCarGoes) {
    effects->slowMotionSeconds = 0.5f;  // 30 frames of 1/60 s
    effects->ShowHit(Hit(1.0f), 1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "an ordinary hit";
    effects->ShowHit(Hit(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), effects->slowMotionScale);
    // Frame 29 is just inside the 30 and frame 31 just past them. Counted in slowed time the
    // effect would outlast both.
    RunFrames(29);
    EXPECT_FLOAT_EQ(Time::timeScale(), effects->slowMotionScale);
    RunFrames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    effects->ShowHit(Hit(4.0f), 4.0f);
    car->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a car taken away mid-slow-motion leaves time normal";
    car->SetActive(true);

    KitSettings::Instance().slowMotion = false;
    effects->ShowHit(Hit(4.0f), 4.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "switched off in the settings";
    KitSettings::Instance().Reset();

    Time::SetTimeScale(0.0f);  // someone paused: a hit neither slows nor later restarts time
    effects->ShowHit(Hit(4.0f), 4.0f);
    // Longer than the 30 frames of slow motion, so a restart of time left pending would show up
    // here.
    RunFrames(40);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(CrashEffectsTest, ASidewaysSlideLeavesMarksAndDrivingStraightDoesNot) {
    RunSeconds(0.5);
    Rigidbody* body = car->GetComponent<Rigidbody>();
    // The car faces +z, so this is straight driving; the sideways part uses the same speed along
    // x, and only the direction differs.
    body->SetVelocity({0, 0, 8});
    RunSeconds(0.3);
    EXPECT_EQ(marks->pieceCount(), 0u);
    body->SetVelocity({8, 0, 0});
    RunSeconds(0.3);
    EXPECT_GT(marks->pieceCount(), 4u) << "marks from the wheels on the ground";
}

TEST_F(CrashEffectsTest, SparksOfAFrontHitFlyWhereTheChaseCameraSeesThem) {
    GameObject* wall = Make("Barrier");
    // The barrier's near face is 2.45 - 0.25 = 2.2 m ahead, just beyond the contact point at 2.1,
    // so the sparks start in the narrow gap between car and barrier.
    wall->transform()->SetPosition(car->transform()->position() + glm::vec3(0, 0.6f, 2.45f));
    wall->AddComponent<BoxCollider>()->SetSize({3, 1.2f, 0.5f});
    RunFrames(1);
    effects->ShowHit(Hit(1.0f), 1.0f);
    RunSeconds(0.15);
    const glm::vec3 eye = chase->transform()->position();
    int seen = 0, all = 0;
    for (const auto& p : particles->particles()) {
        ++all;
        RaycastHit hit;
        const glm::vec3 to = p.position - eye;
        // The ray ends at the particle, so only something in front of it counts as hiding it.
        seen += !Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to));
    }
    ASSERT_GT(all, 0);
    EXPECT_GT(seen, all / 2) << "neither the car nor the barrier hides most of them";
}

}  // namespace
}  // namespace dw::test
