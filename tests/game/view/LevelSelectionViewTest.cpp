/*
 * Opens the level selection map in the main scene and checks what the player would see, hear and
 * have saved. A test calls OpenMap, which can first write a progress file, then shows the map,
 * lets simulated time pass with RunSeconds and reads scene objects by their path. Time steps are
 * chosen to fall before, during and after the map's delayed animations, so changing a delay or
 * duration there means changing the steps here. Each OpenMap call builds a new map, so object
 * pointers have to be fetched again after it. The last test needs a GPU, as it reads drawn pixels
 * instead of object state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Handheld.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/VehicleIconSplineTrack.h"
#include "tests/game/view/LevelMapFixture.h"
#include "tests/ui/UiFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

// The shipped catalogue opened on a fresh install: level 0 open and last selected, the rest locked.
// Levels 0, 1 and 4 are trail tracks, 2 a challenge and 3 a bonus run.
TEST_F(LevelMapFixture, OpeningBuildsOneEntryPerLevelWithItsLockHighlightAndLabel) {
    OpenMap();
    map->SetViewActive(true);
    ASSERT_TRUE(map->IsActive());
    EXPECT_EQ(At("ModeName")->GetComponent<dw::Text>()->text(), "TRAILS");

    // A null label means that neither container may show, and the title is then not read. The
    // sprites and the number are compared even where their object is hidden: level 1 must already
    // carry the text "02" although its number text is off.
    struct Case {
        int level;
        const char* number;
        const char* knob;    // sprite under UI/Sprites/LevelMap/
        const char* circle;  // number circle sprite
        bool numberCircle, numberText, glow, rings, trailLock;
        const char* label;  // "Challenge" / "Bonus" container shown, or null
        const char* title;
    };
    const Case cases[] = {
        {0, "01", "KnobSelected", "CircleSelected", true, true, true, true, false, nullptr, nullptr},
        {1, "02", "KnobLocked", "CircleCompleted", true, false, false, false, true, nullptr, nullptr},
        {2, "03", "KnobLocked", "CircleCompleted", false, false, false, false, false, "Challenge",
         "CHALLENGE"},
        {3, "04", "KnobLocked", "CircleCompleted", false, false, false, false, false, "Bonus", "BONUS!"},
        {4, "05", "KnobLocked", "CircleCompleted", true, false, false, false, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelScrollContent* entry = map->GetLevelScrollContent(c.level);
        ASSERT_NE(entry, nullptr);
        dw::Transform* e = entry->transform();
        // The object is named after the zero-based index, while the label counts from one. Other
        // tests build paths such as Group0/1/Knob from this name, so renaming entries breaks them
        // as well.
        EXPECT_EQ(entry->gameObject()->name(), std::to_string(c.level));
        EXPECT_EQ(e->Find("NumberCircle/LevelText")->gameObject()->GetComponent<dw::Text>()->text(),
                  c.number);
        // Sprites are compared by pointer, which relies on loading the same path twice giving the
        // same object.
        EXPECT_EQ(e->Find("Knob")->gameObject()->GetComponent<dw::UiImage>()->sprite(),
                  dw::Resources::Load<dw::Sprite>(std::string("UI/Sprites/LevelMap/") + c.knob));
        dw::GameObject* circle = e->Find("NumberCircle")->gameObject();
        EXPECT_EQ(circle->GetComponent<dw::UiImage>()->sprite(),
                  dw::Resources::Load<dw::Sprite>(std::string("UI/Sprites/LevelMap/") + c.circle));
        EXPECT_EQ(circle->activeSelf(), c.numberCircle);
        EXPECT_EQ(e->Find("NumberCircle/LevelText")->gameObject()->activeSelf(), c.numberText);
        EXPECT_EQ(e->Find("Glow")->gameObject()->activeSelf(), c.glow);
        EXPECT_EQ(e->Find("RingHolder")->gameObject()->activeSelf(), c.rings);
        EXPECT_FLOAT_EQ(circle->transform()->localScale().x, c.rings ? 1.2f : 1.0f);
        // This looks at activeInHierarchy, not activeSelf, because the lock sits inside the number
        // circle. For levels 2 and 3 the circle is off, so the lock counts as not shown whatever
        // its own flag says.
        EXPECT_EQ(e->Find("NumberCircle/Lock")->gameObject()->activeInHierarchy(), c.trailLock);
        for (const char* kind : {"Challenge", "Bonus"}) {
            // The null check has to come first, since building a std::string from a null pointer
            // is undefined behaviour.
            const bool shown = c.label && std::string(c.label) == kind;
            EXPECT_EQ(e->Find(std::string(kind) + "Container")->gameObject()->activeSelf(), shown) << kind;
            if (shown) {
                EXPECT_TRUE(
                    e->Find(std::string(kind) + "Container/" + kind + "Lock")->gameObject()->activeSelf());
                EXPECT_EQ(e->Find(std::string(kind) + "Container/" + kind + "Title")
                              ->gameObject()
                              ->GetComponent<dw::Text>()
                              ->text(),
                          c.title);
            }
        }
        // Five levels fill the five slots of the first group panel, in order.
        dw::Transform* slot = map->transform()->Find("TrailsLevelScroll/Viewport/Content/Group0/Slots/Slot" +
                                                     std::to_string(c.level));
        // The slots only mark places. An entry is a child of the group itself, beside the Slots
        // object, and has to match its slot in world position.
        EXPECT_EQ(e->parent()->gameObject()->name(), "Group0");
        EXPECT_NEAR(glm::distance(e->position(), slot->position()), 0.0f, 0.01f);
    }

    // The rings of the selected entry turn once the 1.5 s settle has passed; the others stand. The
    // entries keep their slots through the frames' UI passes.
    RunSeconds(1.6);
    for (int level = 0; level < 5; ++level) {
        dw::Transform* slot = map->transform()->Find("TrailsLevelScroll/Viewport/Content/Group0/Slots/Slot" +
                                                     std::to_string(level));
        EXPECT_NEAR(
            glm::distance(map->GetLevelScrollContent(level)->transform()->position(), slot->position()), 0.0f,
            0.01f)
            << level;
    }
    auto turning = [&](int level) {
        return dw::Tween::IsTweening(
            *map->GetLevelScrollContent(level)->transform()->Find("RingHolder/RingClockWise"), true);
    };
    EXPECT_TRUE(turning(0));
    EXPECT_FALSE(turning(1));
}

// The calls come 0.3 s apart, well inside the 1.5 s settle, so a delayed start from one call is
// still pending when the next arrives. In the case false, true, false, a start left over from the
// second call would fire at 0.3 + 1.5 = 1.8 s and be caught by the check at 2.4 s.
TEST_F(LevelMapFixture, RingHolderCallsInARowEndAsTheLastOneSays) {
    OpenMap();
    map->SetViewActive(true);
    RunSeconds(1.6);
    struct Case {
        std::vector<bool> calls;
        bool turning;
    };
    // The cases share one entry and run without a reset, so each begins in the state the last one
    // left. The second case therefore starts by switching off rings that are already turning.
    const Case cases[] = {
        {{true, false, true}, true}, {{false, true, false}, false}, {{false, false, true}, true}};
    LevelScrollContent* entry = map->GetLevelScrollContent(1);
    for (const Case& c : cases) {
        for (bool on : c.calls) {
            entry->SetLevelRingHolder(on);
            RunSeconds(0.3);
        }
        // Together with the 0.3 s after the last call this makes 1.8 s, enough for a start
        // requested by that call to get past its 1.5 s settle.
        RunSeconds(1.5);
        EXPECT_EQ(dw::Tween::IsTweening(*entry->transform()->Find("RingHolder/RingAntiClockWise"), true),
                  c.turning);
        EXPECT_EQ(entry->transform()->Find("RingHolder")->gameObject()->activeSelf(), c.turning);
    }
}

// The samples lie at 0.15 s, 0.5 s and 0.9 s after showing the map: before the glide, halfway and
// after its end. For level 3 the target is 0.45, so the middle sample must be within 0.05 of
// 0.225. For level 0 the target is 0 and the map must stay where it is.
TEST_F(LevelMapFixture, OpeningGlidesTheMapToThePartOfTheLastSelectedLevel) {
    struct Case {
        const char* progress;
        float target;
    };
    const Case cases[] = {
        {R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":true},{"IsLocked":true},)"
         R"({"IsLocked":true},{"IsLocked":true}]})",
         0.0f},
        {R"({"lastSelectedIndex":3,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":false},)"
         R"({"IsLocked":false},{"IsLocked":true}]})",
         0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        OpenMap(c.progress);
        dw::ScrollRect* scroll = At("TrailsLevelScroll")->GetComponent<dw::ScrollRect>();
        map->SetViewActive(true);
        RunSeconds(0.15);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-3f);  // still waiting
        RunSeconds(0.35);                                                  // half of the glide
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.target * 0.5f, 0.05f);
        RunSeconds(0.4);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.target, 1e-3f);
        // The map keeps its own copy of the scroll position, which must agree with the scroll rect
        // once the glide is over.
        EXPECT_FLOAT_EQ(map->CurrentScrollNormalizeVal(), c.target);
    }
}

// Wherever the player stands on the map, opening it glides the last selected level's entry into
// the view: its whole circle lies inside the viewport.
TEST_F(LevelMapFixture, OpeningShowsTheEntryOfEveryLastSelectedLevel) {
    // This first opening only serves to read the number of levels. The progress files written in
    // the loop need one lock flag per level.
    OpenMap();
    const int count = Levels()->GetMaxLevelCount();
    ASSERT_EQ(count, 15);
    for (int last = 0; last < count; ++last) {
        SCOPED_TRACE(last);
        std::string locks;
        // Levels up to and including the last selected one are open and the rest are locked. For
        // last = 2 the list is false, false, false, followed by twelve times true.
        for (int i = 0; i < count; ++i)
            locks += std::string(i ? "," : "") + R"({"IsLocked":)" + (i <= last ? "false" : "true") + "}";
        OpenMap(R"({"lastSelectedIndex":)" + std::to_string(last) + R"(,"levelMetaDatas":[)" + locks + "]}");
        map->SetViewActive(true);
        RunSeconds(1.0);
        dw::GameObject* viewport = At("TrailsLevelScroll/Viewport");
        // Each group takes five entries, so integer division gives the group: level 7 is found at
        // Group1/7/NumberCircle.
        dw::GameObject* circle = At("TrailsLevelScroll/Viewport/Content/Group" + std::to_string(last / 5) +
                                    "/" + std::to_string(last) + "/NumberCircle");
        ASSERT_NE(viewport, nullptr);
        ASSERT_NE(circle, nullptr);
        const auto shown = viewport->GetComponent<dw::RectTransform>()->GetWorldCorners();
        const auto entry = circle->GetComponent<dw::RectTransform>()->GetWorldCorners();
        // Corner 0 holds the smallest x and corner 2 the largest. Only x is compared because the
        // map scrolls sideways.
        EXPECT_GE(entry[0].x, shown[0].x);
        EXPECT_LE(entry[2].x, shown[2].x);
    }
}

// The scroll callback is called directly with a normalized position, so no drag or frame is
// needed. Its y of 0.3 must have no effect on the texture offset, and x = 0.5 has to give 0.5 /
// 60, about 0.0083.
TEST_F(LevelMapFixture, ScrollingSlidesTheBackgroundSixtyTimesSlower) {
    OpenMap();
    map->SetViewActive(true);
    dw::Material* material = At("Background")->GetComponent<dw::UiImage>()->material();
    ASSERT_NE(material, nullptr);
    for (float x : {1.0f, 0.5f, 0.0f}) {
        map->OnLevelScrollViewValueChange({x, 0.3f});
        EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, x / 60.0f);
        EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, 0.0f);
        EXPECT_FLOAT_EQ(map->CurrentScrollNormalizeVal(), x);
    }
}

// The green filler of the first group and whether its vehicle icon track is shown, from the stored
// progress at creation and after the level manager unlocks the next level.
TEST_F(LevelMapFixture, GreenFillerFollowsTheLastSelectedAndTheUnlockedLevel) {
    struct Case {
        std::string name;
        int lastSelected;  // in the progress file
        int unlocks;       // SetNextLevelUnlock calls after opening
        float fill;
        bool track;
    };
    // Names and numbers here count levels from zero. The last case starts with level 2 reached and
    // unlocks twice, which makes level 4 the highest open one and gives 0.82. The fill values are
    // not even fifths: levels 1, 3 and 4 stand at 0.19, 0.62 and 0.82.
    const Case cases[] = {
        {"fresh install", 0, 0, 0.0f, false},
        {"level 3 reached", 3, 0, 0.62f, true},
        {"level 1 unlocked from the map", 0, 1, 0.19f, true},
        {"level 3 then 4 unlocked", 2, 2, 0.82f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string locks;
        for (int i = 0; i < 5; ++i)
            locks += std::string(i ? "," : "") + R"({"IsLocked":)" +
                     (i <= c.lastSelected ? "false" : "true") + "}";
        OpenMap(R"({"lastSelectedIndex":)" + std::to_string(c.lastSelected) + R"(,"levelMetaDatas":[)" +
                locks + "]}");
        // The unlocks come after the map is shown, and nothing here asks the map to refresh. The
        // filler, the track and the highest unlocked index must therefore follow from the level
        // manager's call alone.
        map->SetViewActive(true);
        for (int i = 0; i < c.unlocks; ++i)
            Levels()->SetNextLevelUnlock();
        dw::GameObject* group = At("TrailsLevelScroll/Viewport/Content/Group0");
        EXPECT_FLOAT_EQ(
            group->transform()->Find("GreenFiller")->gameObject()->GetComponent<dw::UiImage>()->fillAmount(),
            c.fill);
        // The track is expected only while the group is partly filled: it is hidden at a fill of 0
        // here, and at a full 1.0 in the next test.
        EXPECT_EQ(group->GetComponent<LevelScrollGroupContent>()->IsTrackSplineActive(), c.track);
        EXPECT_EQ(map->LastMaxUnlockedLevelIndex(), c.lastSelected + c.unlocks);
        // The other groups hold no level and keep their scene state.
        EXPECT_FALSE(At("TrailsLevelScroll/Viewport/Content/Group1")
                         ->GetComponent<LevelScrollGroupContent>()
                         ->IsTrackSplineActive());
    }
}

TEST_F(LevelMapFixture, ProgressBeyondAGroupFillsItAndHidesItsTrack) {
    OpenMap(R"({"lastSelectedIndex":4,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},)"
            R"({"IsLocked":false},{"IsLocked":false},{"IsLocked":false}]})");
    map->SetViewActive(true);
    // The index has to be set before the update, because UpdateGreenFillerBar takes no argument
    // and works from what the map holds. Level 7 is past group 0, whose levels are 0 to 4, so that
    // group must be completely full.
    map->SetLastMaxUnlockedLevelIndex(7);  // as from a longer catalogue: level 7 lies in group 1
    map->UpdateGreenFillerBar();
    auto* group0 = At("TrailsLevelScroll/Viewport/Content/Group0")->GetComponent<LevelScrollGroupContent>();
    EXPECT_FALSE(group0->IsTrackSplineActive());
    EXPECT_FLOAT_EQ(At("TrailsLevelScroll/Viewport/Content/Group0/GreenFiller")
                        ->GetComponent<dw::UiImage>()
                        ->fillAmount(),
                    1.0f);
    EXPECT_FLOAT_EQ(At("TrailsLevelScroll/Viewport/Content/Group1/GreenFiller")
                        ->GetComponent<dw::UiImage>()
                        ->fillAmount(),
                    0.0f);
}

// Two objects share the display of one icon: the car's renderer is seen while it drives, and
// ImposterCar stands at the stop it reached. At the times sampled during a drive exactly one of
// them shows, and the checks follow the handover in both directions.
TEST_F(LevelMapFixture, VehicleIconDrivesToTheFillerAndTheCopyMarksEachStop) {
    OpenMap(R"({"lastSelectedIndex":2,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},)"
            R"({"IsLocked":false},{"IsLocked":true},{"IsLocked":true}]})");
    map->SetViewActive(true);
    const std::string group = "TrailsLevelScroll/Viewport/Content/Group0/";
    auto* track = At(group + "VehicleIconTrack")->GetComponent<VehicleIconSplineTrack>();
    dw::GameObject* car = At(group + "VehicleIconTrack/Car");
    dw::GameObject* renderer = At(group + "VehicleIconTrack/Car/CarRenderer");
    dw::GameObject* copy = At(group + "VehicleIconTrack/ImposterCar");
    auto slotX = [&](int k) {
        return At(group + "Slots/Slot" + std::to_string(k))->transform()->position().x;
    };
    // The first drive (filler 0.40, level 2 of the group) sets off 0.15 s + 1.5 s after creation.
    RunSeconds(1.5);
    EXPECT_TRUE(car->activeSelf());
    RunSeconds(0.2 + 0.5);  // a quarter of the way
    EXPECT_TRUE(renderer->activeSelf());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_LT(car->transform()->position().x, slotX(2));
    RunSeconds(1.5);
    EXPECT_FALSE(renderer->activeSelf());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(track->LastFillValue(), 0.40f);
    // The stop comes from a fill value and not from the slot itself, so the two positions agree
    // only roughly; hence the wide tolerance of 12.
    EXPECT_NEAR(copy->transform()->position().x, slotX(2), 12.0f);
    // Kept to show that the copy does not move while the next drive passes unseen over the part
    // already covered.
    const glm::vec3 firstStop = copy->transform()->position();

    // A later drive to 0.62 travels hidden over the covered stretch, then takes over from the copy.
    track->MoveSplineCar(0.62f);
    // MoveSplineCar also waits 1.5 s before setting off, so just the last 0.4 s of this step is
    // driving.
    RunSeconds(1.5 + 0.4);  // progress about 0.2
    EXPECT_FALSE(renderer->activeSelf());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NEAR(glm::distance(copy->transform()->position(), firstStop), 0.0f, 0.01f);
    RunSeconds(0.6);  // progress about 0.5
    EXPECT_TRUE(renderer->activeSelf());
    EXPECT_FALSE(copy->activeSelf());
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(track->LastFillValue(), 0.62f);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NEAR(copy->transform()->position().x, slotX(3), 12.0f);

    // A drive to 0 with nothing covered yet hides the icon; its first update shows the copy.
    auto* spare = At("TrailsLevelScroll/Viewport/Content/Group1")->GetComponent<LevelScrollGroupContent>();
    // Switching the track on is enough to start its drive; no MoveSplineCar call is made here. The
    // car is hidden at once, whereas the copy is checked after 1.6 s, just past the 1.5 s wait.
    spare->SetSplineTrackActive(true);
    dw::GameObject* spareCar = At("TrailsLevelScroll/Viewport/Content/Group1/VehicleIconTrack/Car");
    dw::GameObject* spareCopy = At("TrailsLevelScroll/Viewport/Content/Group1/VehicleIconTrack/ImposterCar");
    EXPECT_FALSE(spareCar->activeSelf());
    RunSeconds(1.6);
    EXPECT_TRUE(spareCopy->activeSelf());
    EXPECT_FLOAT_EQ(spare->GetVehicleIconSplineTrack()->LastFillValue(), 0.0f);
}

// Tapping an entry selects its level, highlights it alone and refills the task list; a locked one
// also says "LOCKED!!" with the error sound.
TEST_F(LevelMapFixture, TappingAnEntrySelectsItAndRefillsTheTaskList) {
    OpenMap();
    map->SetViewActive(true);
    // Lets the animations of the opening end first, since the loop expects the task holder to be
    // still shortly after a tap.
    RunSeconds(1.0);
    struct Case {
        int level;
        std::vector<std::string> tasks;
        bool locked;
    };
    // The locked level goes first, so the tap on level 0 has to move the selection back from 1.
    // The list also shrinks from three tasks to two, which shows that a row left over from the
    // longer list is hidden again.
    const Case cases[] = {
        {1, {"Crush 6 parts of your car", "Smash through the crate walls", "Reach the finish line"}, true},
        {0, {"Crush 5 parts of your car", "Reach the finish line"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The play history keeps growing during the test, so each tap is judged by the difference
        // between two counts.
        const int clicks = Plays("Audio/Click"), errors = Plays("Audio/ErrorBuzz");
        // Hidden before each tap, so that a visible popup afterwards can only come from this tap.
        ViewManager::Instance()->alertsPopPanelView()->gameObject()->SetActive(false);
        map->GetLevelScrollContent(c.level)->LevelButton()->Press();
        // A locked level is selected too; the lock changes the sound and the popup, not the
        // selection.
        EXPECT_EQ(Levels()->GetSelectedLevelIndex(), c.level);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(map->GetLevelScrollContent(i)->transform()->Find("Glow")->gameObject()->activeSelf(),
                      i == c.level)
                << i;
        }
        EXPECT_EQ(Plays("Audio/ErrorBuzz") - errors, c.locked ? 1 : 0);
        EXPECT_EQ(Plays("Audio/Click") - clicks, c.locked ? 0 : 1);
        EXPECT_EQ(ViewManager::Instance()->alertsPopPanelView()->gameObject()->activeSelf(), c.locked);
        for (size_t row = 0; row < 5; ++row) {
            dw::GameObject* rowObject =
                At("TasksPanel/TasksViewport/TasksHolder/TaskRow" + std::to_string(row));
            ASSERT_EQ(rowObject->activeSelf(), row < c.tasks.size()) << row;
            if (row < c.tasks.size()) {
                EXPECT_EQ(
                    rowObject->transform()->Find("TaskText")->gameObject()->GetComponent<dw::Text>()->text(),
                    c.tasks[row]);
                EXPECT_FALSE(rowObject->transform()->Find("Bullet/Tick")->gameObject()->activeSelf());
            }
        }
        // 0.25 s later the holder slides for 0.5 s to its new height.
        auto* holder =
            dynamic_cast<dw::RectTransform*>(At("TasksPanel/TasksViewport/TasksHolder")->transform());
        // The samples fall at 0.2 s, 0.3 s and 0.8 s after the tap. The slide runs from 0.25 s to
        // 0.75 s, so they catch it waiting, moving and finished.
        RunSeconds(0.2);
        EXPECT_FALSE(dw::Tween::IsTweening(*holder));
        RunSeconds(0.1);
        EXPECT_TRUE(dw::Tween::IsTweening(*holder));
        RunSeconds(0.5);
        EXPECT_FALSE(dw::Tween::IsTweening(*holder));
        // The resting place depends on the height of the refilled list, less 4 and cut to a whole
        // number: a height of 100.6 would give 96.
        EXPECT_FLOAT_EQ(holder->anchoredPosition().y, std::trunc(holder->rect().size.y - 4.0f));
    }
}

// On a screen wider than the map's viewport, the masked strip beside it still shows the screen: a
// tap there lands on no entry, even where an entry scrolled past the viewport's edge lies.
TEST_F(LevelMapFixture, ATapBesideTheViewportReachesNoEntryScrolledUnderIt) {
    // The destructor restores the size even when a failed ASSERT leaves the test early.
    struct Resolution {  // put back for the tests that follow
        int width = dw::Screen::width(), height = dw::Screen::height();
        ~Resolution() { dw::Screen::SetResolution(width, height); }
    } previous;
    dw::Screen::SetResolution(2400, 1080);  // a 20:9 phone: the canvas is wider than the viewport
    OpenMap();
    map->SetViewActive(true);
    RunSeconds(3.0);
    auto corners = [&](dw::GameObject* go) {
        return dynamic_cast<dw::RectTransform*>(go->transform())->GetWorldCorners();
    };
    const auto viewport = corners(At("TrailsLevelScroll/Viewport"));
    ASSERT_GT(viewport[0].x, 20.0f) << "the viewport leaves a strip of screen on its left";
    // Move the content so that the knob of the locked level 1 (what takes its taps) straddles the
    // viewport's left edge.
    dw::GameObject* entry =
        map->GetLevelScrollContent(1)->LevelButton()->transform()->Find("Knob")->gameObject();
    auto* content = dynamic_cast<dw::RectTransform*>(At("TrailsLevelScroll/Viewport/Content")->transform());
    // The first part of the shift brings the knob's left edge onto the viewport's, divided by the
    // scale to turn world units into content units; the 10 then pushes it further out. With the
    // viewport at 120, the knob at 300 and a scale of 1.2, the shift is -150 - 10 = -160, which
    // puts the knob at 108.
    content->SetAnchoredPosition(
        content->anchoredPosition() +
        glm::vec2((viewport[0].x - corners(entry)[0].x) / content->lossyScale().x - 10.0f, 0.0f));
    RunFrames(1);
    // The corners are read again because the content has moved since the first reading. The two
    // assertions below make sure that the knob has a part on each side of the edge.
    const auto button = corners(entry);
    ASSERT_LT(button[0].x, viewport[0].x);
    ASSERT_GT(button[2].x, viewport[0].x);
    const float y = (button[0].y + button[2].y) / 2.0f;
    struct Case {
        const char* what;
        float x;
        bool selects;
    };
    // Each tap goes to the middle of one part of the knob. For a knob from 108 to 168 and an edge
    // at 120, these are x = 114 and x = 144. The outside tap must come first, as its check expects
    // level 0 to be still selected.
    const Case cases[] = {
        {"beside the viewport", (button[0].x + viewport[0].x) / 2.0f, false},
        {"inside the viewport", (viewport[0].x + button[2].x) / 2.0f, true},
    };
    dw::test::SimulatedFingers finger;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewManager::Instance()->alertsPopPanelView()->gameObject()->SetActive(false);
        // Press and release get a frame each, so that the UI sees them as two separate steps of a
        // tap.
        finger.Down(0, {c.x, y});
        RunFrames(1);
        finger.Up(0);
        RunFrames(1);
        // Level 1 is locked, so a tap that reaches its entry brings up the alert. The popup thus
        // tells whether the entry was hit.
        EXPECT_EQ(ViewManager::Instance()->alertsPopPanelView()->gameObject()->activeSelf(), c.selects);
        EXPECT_EQ(Levels()->GetSelectedLevelIndex(), c.selects ? 1 : 0);
    }
}

// A finished level selects the next one while the map is hidden; the reopened map lists its tasks.
TEST_F(LevelMapFixture, ReopeningTheMapListsTheTasksOfTheLevelSelectedMeanwhile) {
    OpenMap();
    map->SetViewActive(true);
    RunSeconds(1.0);
    map->SetViewActive(false);
    Levels()->SetNextLevelUnlock();  // what a finished level 1 does
    ASSERT_EQ(Levels()->GetSelectedLevelIndex(), 1);
    map->SetViewActive(true);
    RunSeconds(1.0);
    const std::vector<std::string> tasks = Levels()->GetSelectedTrailModeObjectiveMessages();
    ASSERT_FALSE(tasks.empty());
    for (size_t row = 0; row < tasks.size(); ++row) {
        dw::GameObject* rowObject = At("TasksPanel/TasksViewport/TasksHolder/TaskRow" + std::to_string(row));
        ASSERT_TRUE(rowObject->activeSelf()) << row;
        EXPECT_EQ(rowObject->transform()->Find("TaskText")->gameObject()->GetComponent<dw::Text>()->text(),
                  tasks[row]);
    }
    // The loop compares the rows with what the level manager reports. This fixed text pins the
    // list to level 1, since level 0 would begin with "Crush 5 parts of your car".
    EXPECT_EQ(tasks.front(), "Crush 6 parts of your car");
}

TEST_F(LevelMapFixture, StartRefusesALockedLevelAndOtherwiseStartsTheSelectedOne) {
    struct Case {
        int selected;
        bool started;
    };
    // The refused start comes first and must leave the progress file as it was. OpenMap without an
    // argument does not remove an existing file, so the second case relies on that.
    const Case cases[] = {{2, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        OpenMap();
        map->SetViewActive(true);
        // Selecting a level is not yet starting it: after a refused start the last selected level
        // must still be 0, although level 2 is selected.
        Levels()->SetSelectedLevelIndex(c.selected);
        // Read after the selection, so the comparison covers only what the click on start does to
        // the file.
        const std::string fileBefore = ReadLevelsFile();
        const int clicks = Plays("Audio/Click"), errors = Plays("Audio/ErrorBuzz");
        ViewManager::Instance()->alertsPopPanelView()->gameObject()->SetActive(false);
        const int pulses = dw::Handheld::VibrationCount();

        map->OnLevelStartClick();

        EXPECT_EQ(map->IsActive(), !c.started);
        // A started run has its car placed by the game manager.
        EXPECT_EQ(Manager::GameManager::Instance()->carController() != nullptr, c.started);
        EXPECT_EQ(ViewManager::Instance()->alertsPopPanelView()->gameObject()->activeSelf(), !c.started);
        EXPECT_EQ(dw::Handheld::VibrationCount() - pulses, c.started ? 0 : 1);
        EXPECT_EQ(Plays("Audio/Click") - clicks, c.started ? 1 : 0);
        EXPECT_EQ(Plays("Audio/ErrorBuzz") - errors, c.started ? 0 : 1);
        if (c.started) {
            // Level 0 is written out as open in the expected text, so the loop begins at 1. The
            // comparison is exact, which makes key order and the absence of spaces part of the
            // expected format.
            std::string locked;
            for (int level = 1; level < Levels()->GetMaxLevelCount(); ++level)
                locked += R"(,{"IsLocked":true})";
            EXPECT_EQ(ReadLevelsFile(),
                      R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":false})" + locked + "]}");
            EXPECT_EQ(Levels()->GetSelectedLevel(), Levels()->GetLevel(0));
        } else {
            EXPECT_EQ(ReadLevelsFile(), fileBefore);
            EXPECT_EQ(Levels()->GetLastSelectedLevelIndex(), 0);
        }
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test

namespace Velmora::Dentwork::View::test {
namespace {

// The opened map drawn at the reference resolution: the start control, the selected knob and the
// green filler show their colours where the layout puts them.
TEST_F(LevelMapFixture, OpenedMapDrawsItsControlsAtTheReferenceResolution) {
    dw::RenderSystem* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    struct Resolution {  // put back for the tests that follow
        int width = dw::Screen::width(), height = dw::Screen::height();
        ~Resolution() { dw::Screen::SetResolution(width, height); }
    } previous;
    // World corners are used below as pixel coordinates, so the screen has to match the size the
    // canvas was laid out for.
    dw::Screen::SetResolution(1920, 1080);
    OpenMap(R"({"lastSelectedIndex":2,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},)"
            R"({"IsLocked":false},{"IsLocked":true},{"IsLocked":true}]})");
    // The progress file names level 2 as last selected, but level 1 is the one to be highlighted.
    // The level manager is told before the opening and the map's entries after it.
    Levels()->SetSelectedLevelIndex(1);
    map->SetViewActive(true);
    map->SetScrollContentSelected(1);
    // Long enough for the opening glide and for the first drive of the vehicle icon, which sets
    // off at 1.65 s and has ended by 3.7 s.
    RunSeconds(4.0);
    // The picture is saved only when the variable names a folder; none of the expectations depend
    // on it.
    if (const char* folder = std::getenv("DW_LEVELMAP_SCREENSHOT")) {
        std::string problem;
        render->SaveScreenshot(std::string(folder) + "/LevelSelectionView.png", problem);
    }
    const dw::Image pixels = render->ReadPixels();
    ASSERT_EQ(pixels.width, 1920);
    // Share of the pixels of the object's rectangle within 0.05 of `color`.
    auto share = [&](const std::string& path, const char* hex) {
        // Reads two hex digits per channel, skipping the leading #. "#06D6A0" gives 6, 214 and
        // 160, or about 0.02, 0.84 and 0.63.
        auto channel = [&](int i) {
            return static_cast<float>(std::stoi(std::string(hex + 1 + i * 2, 2), nullptr, 16)) / 255.0f;
        };
        const dw::Color color{channel(0), channel(1), channel(2)};
        auto corners = dynamic_cast<dw::RectTransform*>(At(path)->transform())->GetWorldCorners();
        int matching = 0, total = 0;
        // The rectangle is taken in by 2 pixels on each side to keep blended edge pixels out of
        // the count.
        for (int y = static_cast<int>(corners[0].y) + 2; y < static_cast<int>(corners[2].y) - 2; ++y) {
            for (int x = static_cast<int>(corners[0].x) + 2; x < static_cast<int>(corners[2].x) - 2; ++x) {
                const dw::Color p = pixels.At(x, y);
                // The largest of the three differences decides, so a pixel counts only if red,
                // green and blue are all close enough.
                matching += std::max({std::abs(p.r - color.r), std::abs(p.g - color.g),
                                      std::abs(p.b - color.b)}) < 0.05f;
                ++total;
            }
        }
        // An empty rectangle gives -1 instead of a division by zero, and so fails every minimum
        // asked for below.
        return total ? static_cast<float>(matching) / static_cast<float>(total) : -1.0f;
    };
    EXPECT_GT(share("StartButton", "#06D6A0"), 0.5f);
    EXPECT_GT(share("TrailsLevelScroll/Viewport/Content/Group0/1/Knob", "#06D6A0"), 0.2f);  // selected
    EXPECT_GT(share("TrailsLevelScroll/Viewport/Content/Group0/4/Knob", "#5A6270"), 0.2f);  // locked
    // Letters cover little of a text's rectangle, so a small share is enough here, unlike the more
    // than half asked of the start button.
    EXPECT_GT(share("ModeName", "#FFD166"), 0.05f);
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
