/*
 * Checks the limits of the particle pool and the skid mark strips by counting, then draws one of
 * each and reads pixels back. The counting tests need no GPU; the drawing test does.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

using EffectsTest = RenderFixture;

TEST_F(EffectsTest, ParticlesStayWithinThePoolAndTheFrameBudgetFallAndDie) {
    auto* system = Make("Effects")->AddComponent<ParticleSystem>();
    system->frameBudget = 50;
    ParticleBurst burst;
    burst.count = 40;
    burst.lifetime = 0.5f;
    burst.drag = 0;
    // Read before the first burst, so the later comparison would reveal a reallocation.
    const size_t reserved = system->particles().capacity();
    EXPECT_EQ(system->Emit(burst, {0, 5, 0}, {0, 1, 0}), 40);
    EXPECT_EQ(system->Emit(burst, {0, 5, 0}, {0, 1, 0}), 10) << "the rest of the frame's budget";
    EXPECT_EQ(system->Emit(burst, {0, 5, 0}, {0, 1, 0}), 0);
    // A new frame renews the budget. Thirty bursts of 40 ask for 1200 particles, twice what the
    // pool holds.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        system->Emit(burst, {0, 5, 0}, {0, 1, 0});
    }
    EXPECT_LE(system->particles().size(), size_t(600)) << "never more than the pool";
    EXPECT_EQ(system->particles().capacity(), reserved) << "the pool never grows";
    float lowest = 5;
    for (const auto& p : system->particles())
        lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 5.0f) << "gravity pulls sparks down";
    // Slightly longer than the 0.5 s lifetime, so even the last burst has run out.
    RunSeconds(0.6);
    EXPECT_TRUE(system->particles().empty()) << "every particle dies within its lifetime";
}

TEST_F(EffectsTest, SkidMarksJoinAlongATrackStartAfreshWhenLiftedAndKeepOnlyTheNewest) {
    auto* marks = Make("Marks")->AddComponent<SkidMarks>();
    marks->capacity = 5;
    const glm::vec3 up(0, 1, 0);
    // The first point only opens the track and each later one closes a piece, so three points make
    // two pieces.
    for (float z : {0.0f, 0.5f, 1.0f})
        marks->AddPoint(1, {0, 0, z}, up, 1);
    ASSERT_EQ(marks->pieceCount(), 2u);
    std::vector<SkidMarks::Piece> pieces = marks->pieces();
    EXPECT_EQ(pieces[1].corners[0], pieces[0].corners[3]) << "one strip, no gap";
    EXPECT_NEAR(glm::distance(pieces[0].corners[0], pieces[0].corners[1]), marks->width, 1e-5f);
    // Without this, the next point under the same track number would be joined to the old strip by
    // a long piece.
    marks->EndTrack(1);
    marks->AddPoint(1, {3, 0, 0}, up, 1);
    EXPECT_EQ(marks->pieceCount(), 2u) << "a lifted track starts with a point, not a piece";
    // Five more pieces on top of two make seven. With a capacity of 5 the two at x = 0 drop out,
    // so the oldest left starts at x = 3.
    for (float z : {0.5f, 1.0f, 1.5f, 2.0f, 2.5f})
        marks->AddPoint(1, {3, 0, z}, up, 0.5f);
    EXPECT_EQ(marks->pieceCount(), 5u);
    EXPECT_NEAR(marks->pieces().back().corners[3].z, 2.5f, 1e-5f) << "the newest piece is kept";
    EXPECT_NEAR(marks->pieces().front().corners[0].x, 3.0f - marks->width / 2, 1e-5f)
        << "the oldest ones went";
}

TEST_F(EffectsTest, ParticlesAndMarksAreDrawn) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 3, -4}, {0, 0, 0}, Color::Black());
    auto* marks = Make("Marks")->AddComponent<SkidMarks>();
    marks->color = {1, 1, 1, 1};
    marks->width = 0.5f;
    for (float x : {-2.0f, -1.0f})
        marks->AddPoint(0, {x, 0, 0}, {0, 1, 0}, 1);
    auto* system = Make("Effects")->AddComponent<ParticleSystem>();
    ParticleBurst puff;
    puff.count = 1;
    // With no speed, and no frame run before the pixels are read, the puff is drawn where it was
    // emitted.
    puff.speed = 0;
    puff.startSize = puff.endSize = 0.6f;
    puff.startColor = puff.endColor = {0, 1, 0, 1};
    system->Emit(puff, {1.5f, 0.5f, 0}, {0, 0, 0});
    Image image = render->ReadPixels();
    EXPECT_GT(Brightness(PixelAt(image, *camera, {-1.5f, 0, 0})), 0.9f) << "the mark";
    Color particle = PixelAt(image, *camera, {1.5f, 0.5f, 0});
    EXPECT_GT(particle.g, 0.9f);
    EXPECT_LT(particle.r, 0.1f);
    // The puff's half size is 0.3. A point 0.26 along both camera axes is inside that square but
    // about 0.37 from the centre, outside the circle.
    const glm::vec3 corner =
        glm::vec3(1.5f, 0.5f, 0) + (camera->transform()->right() + camera->transform()->up()) * 0.26f;
    EXPECT_LT(Brightness(PixelAt(image, *camera, corner)), 0.05f) << "a round puff, not a square";
    EXPECT_LT(Brightness(PixelAt(image, *camera, {0, 0, 2})), 0.05f) << "nothing elsewhere";
}

}  // namespace
}  // namespace dw::test
