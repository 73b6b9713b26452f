#pragma once

#include <map>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// Fingers a test puts down, moves and lifts through the input layer's simulation, as the
/// automation console does; each change takes effect at the next frame.
class SimulatedFingers {
public:
    /// Puts finger `id` down, or moves it while down, at a screen point (y up).
    void Down(int id, glm::vec2 position) {
        auto it = held_.find(id);
        if (it == held_.end())
            InputSystem::Current()->SimulatePointerDown(id, position);
        else
            InputSystem::Current()->SimulatePointerMove(id, position);
        held_[id] = position;
    }
    /// Lifts finger `id` where it is.
    void Up(int id) {
        auto it = held_.find(id);
        if (it == held_.end())
            return;
        InputSystem::Current()->SimulatePointerUp(id, it->second);
        held_.erase(it);
    }

private:
    std::map<int, glm::vec2> held_;
};

/// An engine with a 1920×1080 screen-space canvas (scaler at the reference resolution) and
/// pointers the test controls. UI positions are given in canvas units from the lower-left corner.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui = UiModule::Current();
        Screen::SetResolution(1920, 1080);
        canvasObject = RectTransform::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        ui->RefreshLayout();
    }
public:
    /// A UI object under `parent` (the canvas when null), anchored at the parent's lower-left
    /// corner with its pivot there too, so `position` is its lower-left corner.
    RectTransform* MakeRect(const std::string& name, glm::vec2 position, glm::vec2 size,
                            GameObject* parent = nullptr) {
        GameObject* go = RectTransform::CreateUiObject(name, (parent ? parent : canvasObject)->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    /// Presses and releases pointer 0 at a UI point over two frames.
    void Tap(glm::vec2 at, int id = 0) {
        pointers.Down(id, at);
        RunFrames(1);
        pointers.Up(id);
        RunFrames(1);
    }
    /// Drags pointer `id` from `from` by `delta` in `steps` frames, then releases it.
    void Drag(glm::vec2 from, glm::vec2 delta, int steps, int id = 0, bool release = true) {
        pointers.Down(id, from);
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            pointers.Down(id, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
            RunFrames(1);
        }
        if (release) {
            pointers.Up(id);
            RunFrames(1);
        }
    }

    UiModule* ui = nullptr;
    SimulatedFingers pointers;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace dw::test
