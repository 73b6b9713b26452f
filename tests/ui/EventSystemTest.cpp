/*
 * Pointer input is aimed at overlapping or separate buttons to find out which one the event system
 * picks and when a press becomes a click. Buttons add their name to a shared list when clicked, so
 * a test reads both the receiver and the order of clicks from it. Input goes through the fixture's
 * pointers, and a frame runs after each change so that the event system processes it. The hit test
 * cases share one canvas, which is emptied between them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

// The helpers are public because the case builders call them through a reference to this base
// class, which protected access from a derived test would not allow.
class EventSystemTest : public UiFixture {
public:
    /// A 200×200 graphic with a button at `position` under `parent`.
    Button* MakeButton(const std::string& name, glm::vec2 position, GameObject* parent = nullptr) {
        RectTransform* rt = MakeRect(name, position, {200, 200}, parent);
        rt->gameObject()->AddComponent<Graphic>();
        auto* button = rt->gameObject()->AddComponent<Button>();
        // The name is copied into the listener, as the parameter is a reference that may be gone
        // by the time of the click.
        button->onClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    /// A second root canvas with a sorting order.
    GameObject* MakeCanvas(const std::string& name, int order) {
        // This object has no parent and so is not among the fixture canvas's children, which is
        // why the clean-up between cases also goes through the scene's roots.
        GameObject* go = RectTransform::CreateUiObject(name);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        go->AddComponent<CanvasScaler>();
        return go;
    }
    std::vector<std::string> clicks;
};

// Each builder sets up one rule of the drawing order or of hit testing, and a single tap shows the
// winner. A button at (200, 200) covers 200 to 400 on both axes, so the tap at (300, 300) lands in
// its centre.
TEST_F(EventSystemTest, TheTopmostRaycastTargetGetsTheClick) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> build;
        const char* expected;
    };
    // Every case puts "Low" and "High" over the same point (300, 300); the expected one is clicked.
    const Case cases[] = {
        {"later sibling draws on top",
         [](EventSystemTest& t) {
             t.MakeButton("Low", {200, 200});
             t.MakeButton("High", {200, 200});
         },
         "High"},
        {"higher canvas order wins over hierarchy",
         [](EventSystemTest& t) {
             GameObject* top = t.MakeCanvas("Top", 5);
             t.MakeButton("High", {200, 200}, top);
             t.MakeButton("Low", {200, 200});
         },
         "High"},
        {"nested canvas with override sorting rises above a later sibling",
         [](EventSystemTest& t) {
             Button* high = t.MakeButton("High", {200, 200});
             auto* nested = high->gameObject()->AddComponent<Canvas>();
             // The order of 4 counts against the rest of the canvas only with this flag; the next
             // case sets the same order without it and loses to the later sibling.
             nested->SetOverrideSorting(true);
             nested->SetSortingOrder(4);
             t.MakeButton("Low", {200, 200});
         },
         "High"},
        {"nested canvas without override keeps hierarchy order",
         [](EventSystemTest& t) {
             Button* low = t.MakeButton("Low", {200, 200});
             low->gameObject()->AddComponent<Canvas>()->SetSortingOrder(4);
             t.MakeButton("High", {200, 200});
         },
         "High"},
        {"a graphic that is no raycast target lets the pointer through",
         [](EventSystemTest& t) {
             t.MakeButton("Low", {200, 200});
             t.MakeButton("High", {200, 200})->GetComponent<Graphic>()->SetRaycastTarget(false);
         },
         "Low"},
        {"a full-screen overlay without handlers blocks what lies below",
         [](EventSystemTest& t) {
             t.MakeButton("Low", {200, 200});
             RectTransform* overlay = t.MakeRect("Overlay", {0, 0}, {1920, 1080});
             // Full transparency makes the point: a graphic nobody can see still stops the
             // pointer, and with no handler of its own the tap reaches no one.
             overlay->gameObject()->AddComponent<Graphic>()->SetColor(Color::Clear());
         },
         ""},
        {"content clipped by a mask is not hit outside the mask",
         [](EventSystemTest& t) {
             t.MakeButton("Low", {200, 200});
             // The mask ends at 250, so of the button spanning 200 to 400 only a corner shows, and
             // the tap at 300 falls through to the one behind.
             RectTransform* mask = t.MakeRect("Mask", {0, 0}, {250, 250});
             mask->gameObject()->AddComponent<RectMask2D>();
             t.MakeButton("High", {200, 200}, mask->gameObject());
         },
         "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        clicks.clear();
        Tap({300, 300});
        // An empty expected name stands for no click at all.
        if (*c.expected)
            EXPECT_EQ(clicks, std::vector<std::string>{c.expected});
        else
            EXPECT_TRUE(clicks.empty());
        // Clear the canvas for the next case.
        for (const auto& child : canvasObject->children())
            Object::Destroy(child.get());
        // The fixture's canvas stays, since the next case builds under it; an extra canvas such as
        // "Top" goes, or its higher order would win in later cases.
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects()) {
            if (root != canvasObject)
                Object::Destroy(root);
        }
        // Destroyed objects need a frame to leave the scene before the next case places its
        // buttons at the same point.
        RunFrames(1);
    }
}

TEST_F(EventSystemTest, ClicksOnlyWhenInteractableAndReleasedOverTheButton) {
    Button* button = MakeButton("Play", {200, 200});
    Tap({300, 300});
    EXPECT_EQ(clicks.size(), 1u);

    button->SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(clicks.size(), 1u) << "a non-interactable button does not click";
    EXPECT_EQ(button->GetComponent<Graphic>()->stateTint().a, 0.5f) << "and shows the disabled tint";

    button->SetInteractable(true);
    pointers.Down(0, {300, 300});
    RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    // Calling Down again with the same id moves the finger that is already down. It leaves the
    // button while pressed, so the release at (900, 900) must clear the press without a click.
    pointers.Down(0, {900, 900});
    RunFrames(1);
    pointers.Up(0);
    RunFrames(1);
    EXPECT_EQ(clicks.size(), 1u) << "released elsewhere: no click";
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, EachTouchHasItsOwnTarget) {
    Button* gas = MakeButton("Gas", {1600, 100});
    Button* steer = MakeButton("Steer", {100, 100});
    // The two fingers go down in separate frames and come up in the opposite order, so a system
    // that tracked only the latest touch would release the wrong button.
    pointers.Down(1, {1700, 200});
    RunFrames(1);
    pointers.Down(2, {200, 200});
    RunFrames(1);
    EXPECT_TRUE(gas->IsPressed());
    EXPECT_TRUE(steer->IsPressed());
    pointers.Up(2);
    RunFrames(1);
    EXPECT_TRUE(gas->IsPressed()) << "lifting the steering finger keeps the gas held";
    EXPECT_FALSE(steer->IsPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Steer"});
    pointers.Up(1);
    RunFrames(1);
    // Clicks come at the release, which puts "Steer" first although "Gas" was pressed first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Steer", "Gas"}));
}

}  // namespace
}  // namespace dw::test
