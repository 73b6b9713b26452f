/*
 * Turns sampled pointer positions into down, drag, up and click calls on UI components. Process
 * gathers the samples of the registered sources, then compares them with the pointers kept from
 * earlier frames: a new id is pressed, a known one is moved, and one no longer held is released
 * and forgotten. Press picks the targets once by raycast and parent search, and Move and Release
 * keep using them wherever the pointer goes. Targets are read again through their references
 * because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace dw {

namespace {

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

// A source already in the list is not added twice, which would sample its pointers twice a frame.
void EventSystem::AddSource(PointerSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void EventSystem::RemoveSource(PointerSource* source) {
    std::erase(sources_, source);
}

Graphic* EventSystem::RaycastTopmost(const std::vector<Graphic*>& drawOrder, const glm::vec2& screenPoint) {
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        if ((*it)->Raycast(screenPoint))
            return *it;
    }
    return nullptr;
}

// Searches the hit object first and then its parents, so a label inside a button finds the
// button's handler. Components that are not live or are being destroyed are passed over.
Component* EventSystem::FindHandler(GameObject* hit, PointerEventKind kind) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->isLive() && !c->isDestroying() && handler->HandlesPointer(kind))
                return c.get();
        }
    }
    return nullptr;
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Goes by what each pointer hit when it went down, not by where it is now.
bool EventSystem::IsPointerOverUi() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& entry) { return static_cast<bool>(entry.second.rawPointerPress); });
}

void EventSystem::Process(const std::vector<Graphic*>& drawOrder) {
    samples_.clear();
    for (PointerSource* source : sources_)
        source->CollectPointers(samples_);
    // Ids that are down this frame. A known pointer missing from this set is released below,
    // whether its source reported it up or stopped reporting it, as after RemoveSource.
    std::set<int> held;
    for (const PointerSample& s : samples_) {
        auto it = pointers_.find(s.id);
        if (!s.down) {
            if (it != pointers_.end()) {
                Move(it->second, s.position);  // released where it is now
            } else if (s.tapped) {
                // A touch that began and ended between two frames was never stored, so a temporary
                // pointer gets its press and release here and no entry remains.
                PointerEventData tap;
                tap.pointerId = s.id;
                tap.position = tap.pressPosition = s.position;
                Press(tap, drawOrder);
                Release(tap, drawOrder);
            }
            continue;
        }
        held.insert(s.id);
        if (it == pointers_.end()) {
            PointerEventData& p = pointers_[s.id];
            p.pointerId = s.id;
            p.position = p.pressPosition = s.position;
            Press(p, drawOrder);
        } else {
            Move(it->second, s.position);
        }
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (held.count(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, drawOrder);
        // The entry goes only after Release, which still needs its targets; erase returns the next
        // entry, so the loop can go on.
        it = pointers_.erase(it);
    }
}

void EventSystem::Press(PointerEventData& p, const std::vector<Graphic*>& drawOrder) {
    Graphic* hit = RaycastTopmost(drawOrder, p.position);
    GameObject* go = hit ? hit->gameObject() : nullptr;
    p.rawPointerPress = go;
    p.delta = glm::vec2(0.0f);
    p.eligibleForClick = true;
    // A Down handler anywhere up the chain is preferred; a Click handler is the fallback, so that
    // a click-only component can still be matched on release.
    Component* press = FindHandler(go, PointerEventKind::Down);
    if (!press)
        press = FindHandler(go, PointerEventKind::Click);
    p.pointerPress = press;
    p.pointerDrag = FindHandler(go, PointerEventKind::Drag);
    if (PointerHandler* h = AsHandler(press); h && h->HandlesPointer(PointerEventKind::Down))
        h->OnPointerDown(p);
}

void EventSystem::Move(PointerEventData& p, const glm::vec2& position) {
    p.delta = position - p.position;
    p.position = position;
    if (p.delta == glm::vec2(0.0f))
        return;
    // Distance is measured from the press point, not from the last frame, so slow movement adds
    // up. From (100, 100) to (106, 108) is exactly 10 pixels and starts the drag; OnBeginDrag and
    // the first OnDrag then come in the same frame.
    if (!p.dragging && p.pointerDrag && glm::length(position - p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        if (p.pointerPress.Get() != p.pointerDrag.Get()) {
            // Dragging something else ends the press: no click on release.
            if (PointerHandler* h = AsHandler(p.pointerPress.Get()))
                h->OnPointerUp(p);
            p.pointerPress.Reset();
            p.eligibleForClick = false;
        }
        if (PointerHandler* h = AsHandler(p.pointerDrag.Get()))
            h->OnBeginDrag(p);
    }
    if (p.dragging) {
        if (PointerHandler* h = AsHandler(p.pointerDrag.Get()))
            h->OnDrag(p);
    }
}

void EventSystem::Release(PointerEventData& p, const std::vector<Graphic*>& drawOrder) {
    p.delta = glm::vec2(0.0f);
    Component* pressed = p.pointerPress.Get();
    if (PointerHandler* h = AsHandler(pressed))
        h->OnPointerUp(p);
    // A click needs the release point to lead to the component that was pressed, so sliding off a
    // button before lifting cancels it.
    Graphic* hit = RaycastTopmost(drawOrder, p.position);
    Component* clickHere = FindHandler(hit ? hit->gameObject() : nullptr, PointerEventKind::Click);
    pressed = p.pointerPress.Get();  // the release may have destroyed it
    if (p.eligibleForClick && pressed && clickHere == pressed) {
        if (PointerHandler* h = AsHandler(pressed))
            h->OnPointerClick(p);
    }
    if (p.dragging) {
        if (PointerHandler* h = AsHandler(p.pointerDrag.Get()))
            h->OnEndDrag(p);
    }
    p.dragging = false;
}

}  // namespace dw
