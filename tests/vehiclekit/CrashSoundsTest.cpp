/*
 * Checks which crash sounds start, how loud they are and when they stop. Hits go through
 * CrashEffects::ShowHit, and CrashSounds on the same car turns them into clips, so the path
 * between the two is covered as well. The null audio backend records the outcome: its history
 * tells what was ever started, its active list what plays now. Every clip lasts one second, which
 * the voice cap and the waits between hits rely on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/vehiclekit/CrashEffects.h"
#include "engine/vehiclekit/CrashSounds.h"
#include "engine/vehiclekit/KitSettings.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

class CrashSoundsTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        effects = car->AddComponent<CrashEffects>();
        sounds = car->AddComponent<CrashSounds>();
        sounds->knockClip = Clip("knock");
        sounds->crunchClip = Clip("crunch");
        sounds->scrapeClip = Clip("scrape");
        sounds->squealClip = Clip("squeal");
        sounds->glassClip = Clip("glass");
        sounds->clatterClip = Clip("clatter");
        cabin = Make("Cabin", car);
        cabin->transform()->SetLocalPosition({0, 1.3f, 0.2f});
        sounds->glassParts = {Ref<Transform>(cabin->transform())};
    }
    // The settings and the time scale outlive a test. Resetting them here also covers a test that
    // a failed ASSERT ends early.
    void TearDown() override {
        KitSettings::Instance().Reset();
        Time::SetTimeScale(1.0f);
        CarFixture::TearDown();
    }
    // The fixture owns the clips while CrashSounds gets raw pointers. They stay valid as the
    // vector grows, since only the unique_ptrs move. The name is what Started and Playing look
    // for.
    AudioClip* Clip(const std::string& name) {
        clips.push_back(AudioClip::FromMono(std::vector<float>(AudioClip::kFrequency, 0.25f)));  // 1 s
        clips.back()->SetName(name);
        return clips.back().get();
    }
    NullAudioBackend& recorder() { return *AudioSystem::Current()->nullBackend(); }
    // Counts finished plays too, so a difference between two calls means a new start.
    int Started(const std::string& clip) {
        int n = 0;
        for (const auto& p : recorder().history())
            n += p.clip == clip;
        return n;
    }
    // Returns a copy kept in `found`, so the next successful call overwrites what an earlier
    // pointer shows. Null means the clip is not playing; a clip playing at volume 0 is still
    // found.
    const NullAudioBackend::Active* Playing(const std::string& clip) {
        for (const auto& a : recorder().active()) {
            if (a.clip == clip) {
                found = a;
                return &found;
            }
        }
        return nullptr;
    }
    /// A hit of derived strength `impulse` at `offset` from the car's origin.
    void HitAt(float impulse, const glm::vec3& offset) {
        ContactPoint contact;
        contact.point = car->transform()->position() + offset;
        contact.normal = {0, 0, -1};
        effects->ShowHit(Collision({contact}, contact.normal * (impulse * 10000.0f)), impulse);
    }
    CrashEffects* effects = nullptr;
    CrashSounds* sounds = nullptr;
    GameObject* cabin = nullptr;
    std::vector<std::unique_ptr<AudioClip>> clips;
    NullAudioBackend::Active found{};
};

TEST(CrashSoundsChoiceTest, AHitKnocksOrCrunchesByItsStrengthAndLouderWhenHarder) {
    CrashSounds sounds;
    const float knock = sounds.knockImpulse, crunch = sounds.crunchImpulse, full = sounds.fullImpulse;
    EXPECT_FALSE(sounds.HitShot(knock * 0.5f)) << "a brush makes no sound";
    // Every ordered comparison with NaN is false, so a plain "below the threshold" test would let
    // it through.
    EXPECT_FALSE(sounds.HitShot(std::nanf("")));
    // The impulses below rise, so comparing with the last volume proves that loudness never drops,
    // not even where a knock turns into a crunch.
    float last = 0.0f;
    for (float impulse :
         {knock, (knock + crunch) / 2, crunch * 0.99f, crunch, (crunch + full) / 2, full, full * 5}) {
        auto shot = sounds.HitShot(impulse);
        ASSERT_TRUE(shot) << impulse;
        EXPECT_EQ(shot->kind, impulse < crunch ? CrashSounds::Kind::Knock : CrashSounds::Kind::Crunch)
            << impulse;
        EXPECT_GE(shot->volume, last) << impulse;
        EXPECT_LE(shot->volume, 1.0f);
        last = shot->volume;
    }
    EXPECT_FLOAT_EQ(sounds.HitShot(knock)->volume, sounds.quietestHit);
    EXPECT_FLOAT_EQ(last, 1.0f);
}

TEST_F(CrashSoundsTest, APileUpIsHeldToTheIntervalAndTheVoiceCap) {
    RunFrames(1);
    // No frame passes between these hits, so the last four fall inside the interval of the first.
    for (int i = 0; i < 5; ++i)
        HitAt(2.0f, {0, 0.5f, 2.1f});
    EXPECT_EQ(Started("crunch"), 1) << "hits within the minimum interval play once";
    // Adds 20 hits to the first 5, a crunch and a knock in each round. The rounds are 0.1 s apart
    // and clips last 1 s, so voices pile up until the cap refuses more.
    for (int i = 0; i < 10; ++i) {
        RunSeconds(0.1);
        HitAt(2.0f, {0, 0.5f, 2.1f});
        HitAt(0.3f, {0, 0.5f, 2.1f});
        EXPECT_LE(sounds->PlayingShots(), sounds->maxVoices);
    }
    EXPECT_EQ(sounds->PlayingShots(), sounds->maxVoices);
    EXPECT_LT(Started("crunch") + Started("knock"), 12) << "the cap turned hits away";
    EXPECT_GT(Started("knock"), 0) << "each kind keeps its own interval";
}

TEST_F(CrashSoundsTest, GlassBreaksOnTheFirstHeavyHitNearItAndAPartComingOffClatters) {
    RunFrames(1);
    // The cabin is at (0, 1.3, 0.2), so this hit is only 0.4 m away and fails by strength alone.
    // The next is strong enough but about 2.4 m away, and the one after it is both strong and 0.6
    // m near.
    HitAt(0.5f, {0, 1.3f, 0.6f});
    EXPECT_EQ(Started("glass"), 0) << "a light hit leaves the glass whole";
    HitAt(2.0f, {0, 0.5f, -2.1f});
    EXPECT_EQ(Started("glass"), 0) << "a heavy hit far from the cabin";
    RunSeconds(0.2);
    HitAt(2.0f, {0, 1.3f, 0.8f});
    EXPECT_EQ(Started("glass"), 1);
    RunSeconds(0.2);
    HitAt(2.0f, {0, 1.3f, 0.8f});
    EXPECT_EQ(Started("glass"), 1) << "broken glass breaks once";

    RunSeconds(1.1);  // the crunches are over, so the voice cap has room
    EXPECT_EQ(Started("clatter"), 0);
    damage->DetachWheel(*wheels[0]);
    RunFrames(1);
    EXPECT_EQ(Started("clatter"), 1);
    // The wheel stays off all this time, so a check that fired on the state and not on the change
    // would clatter again.
    RunSeconds(0.5);
    EXPECT_EQ(Started("clatter"), 1) << "a part comes off once";
}

TEST_F(CrashSoundsTest, TyresSquealOnASlideAndTheBodyScrapesAlongAWall) {
    RunSeconds(0.5);
    Rigidbody* body = car->GetComponent<Rigidbody>();
    body->SetVelocity({0, 0, 8});
    RunSeconds(0.3);
    EXPECT_EQ(Playing("squeal"), nullptr) << "driving straight";
    EXPECT_EQ(Playing("scrape"), nullptr);
    body->SetVelocity({8, 0, 0});
    RunSeconds(0.2);
    ASSERT_NE(Playing("squeal"), nullptr);
    EXPECT_GT(sounds->squealLevel(), 0.1f);

    // The sound setting reaches the loop while it plays.
    body->SetVelocity({8, 0, 0});
    // The velocity is set anew because the tyres have been braking the slide, and the squeal must
    // still be audible for the comparison.
    RunFrames(1);
    const float level = sounds->squealLevel();
    KitSettings::Instance().soundVolume = 0.5f;
    RunFrames(1);
    // The tolerance is 2% of the level, while ignoring the setting would be off by about half of
    // it.
    EXPECT_NEAR(Playing("squeal")->volume, sounds->squealLevel() * 0.5f, 0.02f * level);
    KitSettings::Instance().Reset();
    RunSeconds(2);
    EXPECT_EQ(Playing("squeal"), nullptr) << "the slide is over";

    GameObject* wall = Make("Wall");
    // The wall is 1 m thick, so its near face is 1.4 - 0.5 = 0.9 m to the side of the car's
    // position.
    wall->transform()->SetPosition(car->transform()->position() + glm::vec3(1.4f, 1.0f, 0));
    wall->AddComponent<BoxCollider>()->SetSize({1, 2, 60});
    // Runs 30 frames, half a second. The velocity is renewed every two frames because contact and
    // tyres use it up; the 1.5 along x keeps the body pressed to the wall while it moves along it.
    for (int i = 0; i < 15; ++i) {
        body->SetVelocity({1.5f, 0, 8});
        RunFrames(2);
    }
    EXPECT_GT(effects->scrapeSpeed(), sounds->scrapeSpeed);
    ASSERT_NE(Playing("scrape"), nullptr) << "the body rubs along the wall";
    Time::SetTimeScale(0.0f);
    RunFrames(1);
    EXPECT_EQ(Playing("scrape"), nullptr) << "quiet while time stands still";
}

TEST_F(CrashSoundsTest, PlayingHitsFollowTheSoundSettingAndMuting) {
    RunFrames(1);
    // Strong enough for full volume, so the values below are the setting alone. The three frames
    // fit well within the one-second clip.
    HitAt(3.0f, {0, 0.5f, 2.1f});
    ASSERT_NE(Playing("crunch"), nullptr);
    EXPECT_FLOAT_EQ(Playing("crunch")->volume, 1.0f);
    KitSettings::Instance().soundVolume = 0.3f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(Playing("crunch")->volume, 0.3f);
    KitSettings::Instance().soundMuted = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(Playing("crunch")->volume, 0.0f);
}

}  // namespace
}  // namespace dw::test
