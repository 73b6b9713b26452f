#pragma once

#include <map>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// Pointers a test holds down and moves; read by the event system like the input layer's.
class ScriptedPointers : public PointerSource {
public:
    /// Puts pointer `id` down (or moves it) at a window position (y down).
    void Down(int id, glm::vec2 windowPosition) { held_[id] = windowPosition; }
    /// Lifts pointer `id`.
    void Up(int id) { held_.erase(id); }
    void CollectPointers(std::vector<PointerSample>& out) override {
        for (auto& [id, p] : held_)
            out.push_back({id, p, true});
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
        ui->SetScreenSize({1920, 1080});
        ui->events().AddSource(&pointers);
        canvasObject = RectTransform::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        ui->RefreshLayout();
    }
    void TearDown() override {
        ui->events().RemoveSource(&pointers);
        EngineFixture::TearDown();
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
    /// Window position (y down) of a UI point (y up) on the 1920×1080 screen.
    static glm::vec2 Window(glm::vec2 ui) { return {ui.x, 1080.0f - ui.y}; }
    /// Presses and releases pointer 0 at a UI point over two frames.
    void Tap(glm::vec2 at, int id = 0) {
        pointers.Down(id, Window(at));
        RunFrames(1);
        pointers.Up(id);
        RunFrames(1);
    }
    /// Drags pointer `id` from `from` by `delta` in `steps` frames, then releases it.
    void Drag(glm::vec2 from, glm::vec2 delta, int steps, int id = 0, bool release = true) {
        pointers.Down(id, Window(from));
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            pointers.Down(id, Window(from + delta * (static_cast<float>(i) / static_cast<float>(steps))));
            RunFrames(1);
        }
        if (release) {
            pointers.Up(id);
            RunFrames(1);
        }
    }

    UiModule* ui = nullptr;
    ScriptedPointers pointers;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace dw::test
