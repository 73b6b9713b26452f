#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace dw {

UiModule::UiModule() {
    events_.AddSource(&inputPointers_);
}

UiModule::~UiModule() {
    events_.RemoveSource(&inputPointers_);
}

UiModule* UiModule::Current() {
    return Engine::Exists() ? Engine::Current().GetModule<UiModule>() : nullptr;
}

void UiModule::Walk(GameObject& go, size_t group, bool rootOfGroup) {
    if (!go.activeInHierarchy())
        return;
    if (!rootOfGroup) {
        if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsLive() && canvas->overrideSorting()) {
            groups_.push_back({canvas->sortingOrder(), static_cast<int>(groups_.size()), {}});
            Walk(go, groups_.size() - 1, true);
            return;
        }
    }
    ++depth_;
    for (const auto& c : go.components()) {
        if (auto* controller = dynamic_cast<LayoutController*>(c.get()); controller && c->IsLive())
            controllers_.emplace_back(depth_, controller);
    }
    for (const auto& c : go.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->IsLive())
            groups_[group].graphics.push_back(graphic);
    }
    for (const auto& child : go.children())
        Walk(*child, group, false);
    --depth_;
}

void UiModule::RefreshLayout() {
    if (Screen::width() > 0 && Screen::height() > 0)
        screenSize_ = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    groups_.clear();
    controllers_.clear();
    std::vector<RectTransform*> roots;
    std::vector<GameObject*> stack;
    for (Scene* scene : Engine::Current().scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects())
            stack.push_back(root);
    }
    // Root canvases may sit anywhere below plain objects; find the topmost canvas of each branch.
    std::vector<Canvas*> rootCanvases;
    for (size_t i = 0; i < stack.size(); ++i) {
        GameObject* go = stack[i];
        if (!go->activeInHierarchy())
            continue;
        if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->IsLive()) {
            rootCanvases.push_back(canvas);
            continue;
        }
        for (const auto& child : go->children())
            stack.push_back(child.get());
    }
    for (Canvas* canvas : rootCanvases) {
        if (auto* rt = canvas->rectTransform()) {
            auto* scaler = canvas->GetComponent<CanvasScaler>();
            float scale = scaler && scaler->IsLive() ? scaler->ScaleFactorFor(screenSize_) : 1.0f;
            rt->SetLocalScale(glm::vec3(scale, scale, 1.0f));
            rt->SetPivot(glm::vec2(0.5f));
            rt->SetSizeDelta(screenSize_ / scale);
            rt->SetPosition(glm::vec3(screenSize_ * 0.5f, 0.0f));
            roots.push_back(rt);
        }
        groups_.push_back({canvas->sortingOrder(), static_cast<int>(groups_.size()), {}});
        Walk(*canvas->gameObject(), groups_.size() - 1, true);
    }
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it) {
        if (it->second->LayoutPhase() == LayoutController::Phase::FitSize)
            it->second->ApplyLayout();
    }
    for (auto& [depth, controller] : controllers_) {
        if (controller->LayoutPhase() == LayoutController::Phase::PlaceChildren)
            controller->ApplyLayout();
    }
    for (RectTransform* rt : roots)
        rt->Apply();
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
    drawOrder_.clear();
    for (const Group& g : groups_)
        drawOrder_.insert(drawOrder_.end(), g.graphics.begin(), g.graphics.end());
}

void UiModule::BuildDrawList(UiDrawList& list) {
    RefreshLayout();
    for (Graphic* g : drawOrder_)
        g->Draw(list);
}

void UiModule::BeginFrame() {
    RefreshLayout();
    events_.Process(drawOrder_);
}

void UiModule::Render() {
    BuildDrawList(UiDrawList::Frame());
}

}  // namespace dw
