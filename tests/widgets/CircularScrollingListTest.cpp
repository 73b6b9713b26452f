/*
 * Drives a circular list of boxes through simulated frames and drags, and checks where boxes rest,
 * what content they show and how often the callbacks fire. Build sets up the list and must run
 * before a test uses `list`, `rests` or `dragCalls`. Box IDs name the supplied boxes and content
 * IDs the bank's entries, both counted from 0. The two agree at the start only when the bank has
 * as many entries as there are boxes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/widgets/CircularScrollingList.h"
#include "engine/widgets/IntListBank.h"
#include "engine/widgets/IntListBox.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

class CircularScrollingListTest : public UiFixture {
protected:
    /// A list of `boxes` boxes over a bank of 1 … `contents`, 146.66 units per box, centred at
    /// (960, 540).
    void Build(int boxes, int contents) {
        GameObject* go = RectTransform::CreateUiObject("List", canvasObject->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({146.66f * static_cast<float>(boxes), 300});
        go->AddComponent<Graphic>()->SetColor(Color::Clear());
        auto* bank = go->AddComponent<IntListBank>();
        bank->SetRange(contents);
        list = go->AddComponent<CircularScrollingList>();
        list->SetListBank(bank);
        std::vector<ListBox*> supplied;
        for (int i = 0; i < boxes; ++i) {
            GameObject* card = RectTransform::CreateUiObject("Card" + std::to_string(i), go->transform());
            static_cast<RectTransform*>(card->transform())->SetSizeDelta({120, 200});
            card->AddComponent<Graphic>();
            GameObject* label = RectTransform::CreateUiObject("Label", card->transform());
            auto* text = label->AddComponent<Text>();
            // Leaves the card's own graphic, not its label, as the target for the pointer.
            text->SetRaycastTarget(false);
            text->SetFont(Font::Default());
            supplied.push_back(card->AddComponent<IntListBox>());
        }
        list->SetListBoxes(supplied);
        // Both callbacks capture the fixture, so the list must not call them once it is gone.
        list->onMovementEnd().AddListener([this] { ++rests; });
        list->SetDragCallback([this](bool dragging) { dragCalls.push_back(dragging); });
        // Comes last because the boxes must already be supplied: without them Initialize reports
        // an error and leaves the list uninitialised.
        list->Initialize();
    }
    float CentreX(int box) const { return list->GetListBox(box)->transform()->position().x; }
    // The cast holds because Build supplies nothing but IntListBox objects.
    std::string Shown(int box) const {
        return static_cast<IntListBox*>(list->GetListBox(box))->contentText()->text();
    }

    CircularScrollingList* list = nullptr;
    int rests = 0;
    std::vector<bool> dragCalls;
};

TEST_F(CircularScrollingListTest, BoxesLieAlongTheCurveAroundTheCentredOne) {
    Build(6, 6);
    EXPECT_EQ(list->GetCenteredBox()->listBoxID(), 0);
    EXPECT_NEAR(CentreX(0), 960, 1e-2f);
    EXPECT_NEAR(CentreX(1), 960 + 146.66f, 1e-2f);
    // In a ring of six, five steps to the right are the same place as one step to the left.
    EXPECT_NEAR(CentreX(5), 960 - 146.66f, 1e-2f) << "the last box wraps round to the left";
    // Box 2 is two steps from the centre and box 1 only one, so box 2 must lie lower and be drawn
    // smaller.
    EXPECT_LT(list->GetListBox(2)->transform()->position().y, list->GetListBox(1)->transform()->position().y);
    EXPECT_LT(list->GetListBox(2)->transform()->localScale().x,
              list->GetListBox(1)->transform()->localScale().x);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list->GetListBox(i)->contentID(), i);
        EXPECT_EQ(Shown(i), std::to_string(i + 1)) << "an integer box shows its bank number";
    }
}

TEST_F(CircularScrollingListTest, SelectContentIdGlidesTheShorterWayAndRestsOnce) {
    Build(6, 6);
    list->SelectContentID(4);  // two steps right beats four steps left
    RunFrames(2);
    EXPECT_GT(CentreX(0), 960) << "content 4 comes in from the left";
    RunSeconds(2);
    EXPECT_EQ(list->GetCenteredBox()->contentID(), 4);
    EXPECT_EQ(list->GetCenteredBox()->listBoxID(), 4);
    EXPECT_NEAR(CentreX(4), 960, 1e-2f);
    EXPECT_EQ(rests, 1);
    EXPECT_FALSE(list->IsMoving());

    list->SelectContentID(4);  // already centred: still one rest, no motion
    RunSeconds(0.5);
    EXPECT_EQ(rests, 2);
    // The drag callback belongs to the pointer; moves made by SelectContentID do not reach it.
    EXPECT_TRUE(dragCalls.empty());
}

TEST_F(CircularScrollingListTest, DragCoastsThenSnapsABoxToTheCentre) {
    Build(6, 6);
    Drag({960, 540}, {-200, 0}, 10);  // 1.4 boxes to the left, quickly
    // The whole drag gives a single call with true, and none with false by the time the pointer is
    // up.
    EXPECT_EQ(dragCalls, std::vector<bool>{true});
    EXPECT_EQ(rests, 0) << "still moving after release";
    RunSeconds(3);
    EXPECT_EQ(rests, 1);
    ListBox* centred = list->GetCenteredBox();
    // Without inertia box 1 would be centred; the coasting carries the list two boxes further.
    EXPECT_GE(centred->listBoxID(), 3);
    EXPECT_LE(centred->listBoxID(), 4);
    // Whichever box the coasting ends on, it must rest on the centre and not merely near it.
    EXPECT_NEAR(CentreX(centred->listBoxID()), 960, 1e-2f);
    RunSeconds(1);
    EXPECT_EQ(rests, 1) << "one movement end per rest";
}

TEST_F(CircularScrollingListTest, BoxesWrapToNewContentWhenTheBankIsLarger) {
    Build(4, 10);
    // Left to right the boxes show 8, 9, [0], 1; content 3 lies three steps to the right.
    list->SelectContentID(3);
    RunSeconds(2);
    EXPECT_EQ(list->GetCenteredBox()->listBoxID(), 3);
    // Every box wrapped past an end on the way and took the entries that follow: 1, 2, [3], 4.
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i)
        shown.push_back(list->GetListBox(i)->contentID());
    // Listed by box, not from left to right. A box that wraps moves on by the box count: box 0
    // goes from content 0 to 0 + 4 = 4, and box 3 from 9 to 13, which in a bank of 10 is 3.
    EXPECT_EQ(shown, (std::vector<int>{4, 1, 2, 3}));
    // The bank's numbers start at 1, so content ID 4 reads "5".
    EXPECT_EQ(Shown(0), "5");
}

TEST_F(CircularScrollingListTest, NoBoxesIsAClearErrorAndNothingMoves) {
    GameObject* go = RectTransform::CreateUiObject("EmptyList", canvasObject->transform());
    go->AddComponent<IntListBank>()->SetRange(3);
    auto* empty = go->AddComponent<CircularScrollingList>();
    // Announced before the call that logs it.
    ExpectError("Circular scrolling list on Canvas/EmptyList: no list boxes");
    empty->Initialize();
    EXPECT_FALSE(empty->isInitialized());
    EXPECT_EQ(empty->GetCenteredBox(), nullptr);
    // Nothing is asserted after this: the call and the frames that follow just have to pass
    // quietly on a list that never initialised.
    empty->SelectContentID(1);
    RunFrames(5);
}

}  // namespace
}  // namespace dw::test
