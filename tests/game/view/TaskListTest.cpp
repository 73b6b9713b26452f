/*
 * Checks the task list row, the banner that announces a finished task and the queue of prompt
 * messages, each on objects built by hand instead of a loaded scene. The two view tests wire a
 * component's fields with SetFields, call the component and read text, sprites and positions back.
 * The banner test also runs simulated time to follow a prompt from slide in to parking.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/GameTypes.h"
#include "game/manager/TaskPrompterManager.h"
#include "game/view/CompletedTaskPrompt.h"
#include "game/view/TaskScrollContent.h"
#include "tests/game/view/LevelMapFixture.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

class TaskListTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
    }
    dw::GameObject* Ui(const std::string& name, dw::GameObject* parent = nullptr) {
        return dw::RectTransform::CreateUiObject(name, parent ? parent->transform() : nullptr);
    }
};

TEST_F(TaskListTest, RowShowsItsTextUnchangedAndTheTickOnlyWhenDone) {
    dw::GameObject* row = Ui("Row");
    auto* text = Ui("Text", row)->AddComponent<dw::Text>();
    auto* tick = Ui("Tick", row)->AddComponent<dw::UiImage>();
    auto* content = row->AddComponent<TaskScrollContent>();
    // The first map gives each field a reference name, the second resolves it: TaskText refers to
    // "text", which is the Text component made above.
    SetFields(*content, {{"TaskText", {{"ref", "text"}}}, {"tickIcon", {{"ref", "tick"}}}},
              {{"text", text}, {"tick", tick}});

    content->SetContent("Crush 5 parts of your car", true);
    EXPECT_EQ(text->text(), "Crush 5 parts of your car");
    EXPECT_TRUE(tick->gameObject()->activeSelf());
    // The call with just a flag must leave the text alone; the call with just a text, further
    // down, must not bring the tick back.
    content->SetContent(false);
    EXPECT_EQ(text->text(), "Crush 5 parts of your car");
    EXPECT_FALSE(tick->gameObject()->activeSelf());
    content->SetContent("Reach the finish line");
    EXPECT_EQ(text->text(), "Reach the finish line");
    EXPECT_FALSE(tick->gameObject()->activeSelf());
}

TEST_F(TaskListTest, PromptSlidesInTicksSlidesAwayAndIgnoresPromptsMeanwhile) {
    dw::GameObject* banner = Ui("Banner");
    auto* icon = Ui("Icon", banner)->AddComponent<dw::UiImage>();
    auto* text = Ui("Text", banner)->AddComponent<dw::Text>();
    auto* prompt = banner->AddComponent<CompletedTaskPrompt>();
    SetFields(*prompt,
              {{"promptRectTransform", {{"ref", "banner"}}},
               {"BulletIconImage", {{"ref", "icon"}}},
               {"TaskText", {{"ref", "text"}}},
               {"BulletSprite", {{"asset", "UI/Sprites/Circle"}}},
               {"TickSprite", {{"asset", "UI/Sprites/IconTick"}}}},
              {{"banner", banner->transform()}, {"icon", icon}, {"text", text}});
    auto* rect = dynamic_cast<dw::RectTransform*>(banner->transform());
    // Sprites are compared by address below, so loading an asset here must yield the same object
    // the prompt uses.
    auto* bullet = dw::Resources::Load<dw::Sprite>("UI/Sprites/Circle");
    auto* tickSprite = dw::Resources::Load<dw::Sprite>("UI/Sprites/IconTick");
    // The parked position, to which the banner must also return in the last step.
    rect->SetAnchoredPosition({500.0f, 0.0f});

    prompt->PromptTask("crush 5 parts");
    EXPECT_EQ(text->text(), "CRUSH 5 PARTS");
    EXPECT_EQ(icon->sprite(), bullet);

    struct Step {
        double at;  // seconds since the prompt
        glm::vec2 position;
        dw::Sprite* icon;
    };
    // The slide in runs evenly from x = 500 to x = -350 in 1.15 s. Half of that time gives 500 -
    // 425 = 75; at 1.0 s the share is 1 / 1.15 = 0.87, which gives 500 - 739.1 = -239.1.
    const Step steps[] = {
        {0.575, {75.0f, 0.0f}, bullet},          // half of the slide in
        {1.0, {-239.1f, 0.0f}, bullet},          // a second prompt comes here and is dropped
        {2.025, {-350.0f, 175.0f}, tickSprite},  // half of the slide away, ticked
        {2.95, {500.0f, 0.0f}, tickSprite},      // parked
    };
    double now = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        RunSeconds(s.at - now);
        now = s.at;
        // The slide covers about 739 units per second, or 12.3 in a frame of 1/60 s, so a
        // tolerance of 15 allows for a sample that is one such frame off.
        EXPECT_NEAR(rect->anchoredPosition().x, s.position.x, 15.0f);
        EXPECT_NEAR(rect->anchoredPosition().y, s.position.y, 15.0f);
        EXPECT_EQ(icon->sprite(), s.icon);
        if (s.at == 1.0) {
            // The later steps also show that the dropped prompt did not restart the movement.
            prompt->PromptTask("second");
            EXPECT_EQ(text->text(), "CRUSH 5 PARTS");
        }
    }
    // Ready again: a prompt three seconds after the first plays in full.
    prompt->PromptTask("Reach the finish line");
    EXPECT_EQ(text->text(), "REACH THE FINISH LINE");
    EXPECT_EQ(icon->sprite(), bullet);
    RunSeconds(3.0);
    EXPECT_EQ(icon->sprite(), tickSprite);
    EXPECT_NEAR(rect->anchoredPosition().x, 500.0f, 0.01f);
}

TEST_F(TaskListTest, PrompterQueuesMessagesInTheOrderTheirRoutinesStart) {
    auto* prompter = Make("Prompter")->AddComponent<Manager::TaskPrompterManager>();
    for (const char* message : {"first", "second", "third"})
        prompter->StartRoutine(prompter->AddMessage(message));
    RunFrames(1);
    // auto makes a copy, so the pops below leave the prompter's own queue alone. The size is
    // asserted before the loop because front() on an empty queue is undefined.
    auto queue = prompter->PromptMessages();
    ASSERT_EQ(queue.size(), 3u);
    for (const char* message : {"first", "second", "third"}) {
        EXPECT_EQ(queue.front(), message);
        queue.pop();
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
