/*
 * Checks how fingers, the mouse and simulated pointers become entries in the input module's
 * pointer list. SDL events or simulate calls are queued, a frame applies them, and the tests then
 * look pointers up by id. Positions are expected in pixels from the bottom-left corner, so those
 * from SDL, which counts y from the top, have to be flipped using the 800 x 600 fallback size set
 * in SetUp.
 */
#include <vector>

#include "engine/input/Input.h"
#include "tests/input/InputTestSupport.h"

namespace dw::test {
namespace {

class PointerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        input().SetFallbackScreenSize({800, 600});  // no window in a headless test
    }

    // SDL gives finger positions as fractions of the window from its top-left corner. At 800 x
    // 600, (0.25, 0.25) becomes x = 200 and y = 600 - 150 = 450.
    static void RaiseFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Raise(e);
    }

    static void RaiseMouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Raise(e);
    }

    // Returns the pointer with this id, or records a failure and returns a blank one so that the
    // test can go on without dereferencing null. The blank is static because the caller receives a
    // reference to it.
    const Pointer& At(int id) {
        const Pointer* p = input().FindPointer(id);
        EXPECT_NE(p, nullptr) << "pointer " << id;
        static const Pointer missing;
        return p ? *p : missing;
    }
};

TEST_F(PointerTest, FingersGetSmallIdsAndBottomLeftPixels) {
    RaiseFinger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    RaiseFinger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(At(0).position, glm::vec2(200, 450)) << "y is measured from the bottom edge";
    EXPECT_EQ(At(1).position, glm::vec2(400, 300));
    EXPECT_TRUE(At(0).down && At(0).pressed && At(0).isTouch);
    EXPECT_TRUE(At(1).down);

    // Moving from y 0.5 to 0.25 goes up the screen, from 300 to 450 pixels, hence the delta of
    // +150; the press position stays where the finger landed.
    RaiseFinger(SDL_FINGERMOTION, 2002, 0.5f, 0.25f);
    RunFrames(1);
    EXPECT_FALSE(At(0).down) << "down lasts one frame";
    EXPECT_TRUE(At(0).pressed);
    EXPECT_EQ(At(1).delta, glm::vec2(0, 150));
    EXPECT_EQ(At(1).pressPosition, glm::vec2(400, 300));

    RaiseFinger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
    RunFrames(1);
    EXPECT_TRUE(At(0).up);
    EXPECT_FALSE(At(0).pressed);
    EXPECT_EQ(Input::touchCount(), 2) << "a lifted finger is still listed in the frame it lifts";
    RunFrames(1);
    EXPECT_EQ(input().FindPointer(0), nullptr);
    EXPECT_EQ(Input::touchCount(), 1);

    // A new finger takes the lowest free id; the one still touching keeps its own.
    RaiseFinger(SDL_FINGERDOWN, 3003, 0.125f, 0.75f);
    RunFrames(1);
    EXPECT_EQ(At(0).position, glm::vec2(100, 150));
    EXPECT_TRUE(At(1).pressed);
    EXPECT_FALSE(At(1).down);
}

TEST_F(PointerTest, TheMouseIsOnePointerThatStaysForHovering) {
    // Accepting this copy would make one touch count as both a finger and a mouse press, so no
    // pointer may appear.
    RaiseMouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
    RunFrames(1);
    EXPECT_TRUE(Input::pointers().empty());

    RaiseMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    RunFrames(1);
    EXPECT_TRUE(At(Pointer::kMouseId).down);
    EXPECT_FALSE(At(Pointer::kMouseId).isTouch);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 500));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);

    // The release carries its own position, 600 - 90 = 510 in y, and the mouse keeps it after the
    // button is up.
    RaiseMouseButton(SDL_MOUSEBUTTONUP, 120, 90);
    RunFrames(1);
    EXPECT_TRUE(At(Pointer::kMouseId).up);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunFrames(1);
    EXPECT_FALSE(At(Pointer::kMouseId).pressed);
    EXPECT_FALSE(At(Pointer::kMouseId).up);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 510));
}

TEST_F(PointerTest, SimulatedPointersUseTheirIdsAndEdges) {
    // Simulated positions are already measured from the bottom left, so (12, 20) comes back
    // unflipped, and the release point replaces the press point.
    input().SimulatePointerDown(5, {10, 20});
    input().SimulatePointerUp(5, {12, 20});
    input().SimulatePointerDown(6, {300, 40});
    input().SimulatePointerMove(7, {1, 1});  // nothing to move: ignored
    RunFrames(1);
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_TRUE(At(5).down && At(5).up) << "a tap between two frames shows both edges";
    EXPECT_FALSE(At(5).pressed);
    EXPECT_EQ(At(5).position, glm::vec2(12, 20));
    EXPECT_TRUE(At(6).pressed);
    RunFrames(1);
    EXPECT_EQ(input().FindPointer(5), nullptr);
    input().SimulatePointerMove(6, {310, 60});
    input().SimulatePointerMove(6, {320, 80});
    RunFrames(1);
    // The delta spans the whole frame: from (300, 40) through (310, 60) to (320, 80) makes (20,
    // 40), not just the last step of (10, 20).
    EXPECT_EQ(At(6).delta, glm::vec2(20, 40)) << "moves within one frame add up";

    input().SimulatePointerDown(Pointer::kMouseId, {5, 5});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the simulated mouse pointer is the left button";
}

}  // namespace
}  // namespace dw::test
