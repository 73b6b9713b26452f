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
#include "engine/ui/RectMask2D.h"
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
        if (auto* canvas = go.GetComponent<Canvas>();
            canvas && canvas->isLive() && canvas->overrideSorting()) {
            groups_.push_back({canvas->sortingOrder(), static_cast<int>(groups_.size()), {}});
            Walk(go, groups_.size() - 1, true);
            return;
        }
    }
    ++depth_;
    size_t masksBefore = maskStack_.size();
    for (const auto& c : go.components()) {
        if (!c->isLive())
            continue;
        if (auto* controller = dynamic_cast<LayoutController*>(c.get()))
            controllers_.emplace_back(depth_, controller);
        if (dynamic_cast<RectMask2D*>(c.get()) && go.transform()->AsRectTransform())
            maskStack_.push_back(go.transform()->AsRectTransform());
    }
    if (maskStack_.size() > masksBefore + 1)
        maskStack_.resize(masksBefore + 1);  // two masks on one object clip alike
    for (const auto& c : go.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->isLive()) {
            auto first = static_cast<uint32_t>(masks_.size());
            masks_.insert(masks_.end(), maskStack_.begin(), maskStack_.end());
            groups_[group].graphics.push_back({graphic, first, static_cast<uint32_t>(maskStack_.size())});
        }
    }
    for (const auto& child : go.children())
        Walk(*child, group, false);
    maskStack_.resize(masksBefore);
    --depth_;
}

void UiModule::Collect() {
    groups_.clear();
    controllers_.clear();
    rootCanvases_.clear();
    masks_.clear();
    maskStack_.clear();
    std::vector<GameObject*> stack;
    for (Scene* scene : Engine::Current().scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects())
            stack.push_back(root);
    }
    // Root canvases may sit anywhere below plain objects; find the topmost canvas of each branch.
    std::vector<Canvas*> canvases;
    for (size_t i = 0; i < stack.size(); ++i) {
        GameObject* go = stack[i];
        if (!go->activeInHierarchy())
            continue;
        if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->isLive()) {
            canvases.push_back(canvas);
            continue;
        }
        for (const auto& child : go->children())
            stack.push_back(child.get());
    }
    for (Canvas* canvas : canvases) {
        if (auto* rt = canvas->rectTransform()) {
            auto* scaler = canvas->GetComponent<CanvasScaler>();
            rootCanvases_.push_back({canvas, rt, scaler && scaler->isLive() ? scaler : nullptr});
        }
        groups_.push_back({canvas->sortingOrder(), static_cast<int>(groups_.size()), {}});
        Walk(*canvas->gameObject(), groups_.size() - 1, true);
    }
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
    drawOrder_.clear();
    drawn_.clear();
    for (const Group& g : groups_) {
        for (const Drawn& d : g.graphics) {
            drawOrder_.push_back(d.graphic);
            drawn_.push_back(d);
        }
    }
    collectedVersion_ = Component::StructureVersion();
    placeNewRoots_ = true;
}

void UiModule::RefreshLayout() {
    if (Screen::width() > 0 && Screen::height() > 0)
        screenSize_ = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (collectedVersion_ != Component::StructureVersion())
        Collect();
    for (const RootCanvas& root : rootCanvases_) {
        RectTransform* rt = root.rect;
        float scale = root.scaler ? root.scaler->ScaleFactorFor(screenSize_) : 1.0f;
        if (rt->localScale() != glm::vec3(scale, scale, 1.0f))
            rt->SetLocalScale(glm::vec3(scale, scale, 1.0f));
        rt->SetPivot(glm::vec2(0.5f));
        rt->SetSizeDelta(screenSize_ / scale);
        glm::vec3 centre(screenSize_ * 0.5f, 0.0f);
        if (rt->position() != centre)
            rt->SetPosition(centre);
    }
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it) {
        if (it->second->LayoutPhase() == LayoutController::Phase::FitSize)
            it->second->ApplyLayout();
    }
    for (auto& [depth, controller] : controllers_) {
        if (controller->LayoutPhase() == LayoutController::Phase::PlaceChildren)
            controller->ApplyLayout();
    }
    // Setters place what they change at once; what is left is what moved through the Transform
    // calls, and canvases that were not there before.
    if (placeNewRoots_) {
        // A canvas found for the first time is placed whole, then the rest as usual; the others
        // were kept placed by their setters and moves all along.
        for (const RootCanvas& root : rootCanvases_) {
            if (!root.canvas->placedAsRootInternal()) {
                root.rect->Apply();
                root.canvas->MarkPlacedAsRootInternal();
            }
        }
        placeNewRoots_ = false;
    }
    RectTransform::PlaceMoved();
}

std::optional<glm::vec4> UiModule::ClipOf(const Drawn& drawn) const {
    std::optional<glm::vec4> clip;
    for (uint32_t i = 0; i < drawn.maskCount; ++i) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& corner : masks_[drawn.firstMask + i]->GetWorldCorners()) {
            lo = glm::min(lo, glm::vec2(corner));
            hi = glm::max(hi, glm::vec2(corner));
        }
        clip = clip ? glm::vec4(glm::max(glm::vec2(*clip), lo), glm::min(glm::vec2(clip->z, clip->w), hi))
                    : glm::vec4(lo, hi);
    }
    return clip;
}

void UiModule::BuildDrawList(UiDrawList& list) {
    RefreshLayout();
    DrawGraphics(list);
}

void UiModule::DrawGraphics(UiDrawList& list) {
    if (collectedVersion_ != Component::StructureVersion())
        RefreshLayout();  // code between frames added or removed components: find them again
    for (const Drawn& d : drawn_)
        d.graphic->DrawCached(list, ClipOf(d));
}

void UiModule::BeginFrame() {
    RefreshLayout();
    events_.Process(drawOrder_);
}

void UiModule::Render() {
    // Only a drawing reads the list: the render module's of this frame, when it draws one, or a
    // screenshot before the next frame. The graphics draw into it when that reader asks, unless the
    // end of this frame destroys objects or loads a scene, which could change what they show.
    RefreshLayout();
    UiDrawList& frame = UiDrawList::Frame();
    if (Engine::Current().SceneChangesPending())
        DrawGraphics(frame);
    else
        frame.FillLater([this](UiDrawList& list) { DrawGraphics(list); });
}

}  // namespace dw
