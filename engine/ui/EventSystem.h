#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerSource.h"

namespace dw {

class Graphic;
class GameObject;

/// Routes pointers to UI handlers. Each pointer id keeps its own press and drag targets, so a
/// thumb on the gas pedal and another on the steering work at once. Hits go to the topmost
/// raycast target in drawing order, so a full-screen overlay blocks what lies below it.
class EventSystem {
public:
    /// Pixels a pointer must move from where it went down before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    /// Adds a source of pointers; the caller keeps it alive until RemoveSource.
    void AddSource(PointerSource* source);
    /// Stops reading `source`; pointers it held are released.
    void RemoveSource(PointerSource* source);

    /// Reads every source and sends the frame's pointer events. `drawOrder` lists the graphics
    /// bottom to top.
    void Process(const std::vector<Graphic*>& drawOrder);
    /// The topmost raycast target under a screen point (UI space, y up), or null.
    static Graphic* RaycastTopmost(const std::vector<Graphic*>& drawOrder, const glm::vec2& screenPoint);
    /// The first component at or above `hit` that handles `kind`, or null.
    static Component* FindHandler(GameObject* hit, PointerEventKind kind);

    /// The state of a pointer that is down, or null.
    const PointerEventData* Pointer(int id) const;
    /// True when any pointer is down over a UI handler or raycast target.
    bool IsPointerOverUi() const;

private:
    void Press(PointerEventData& p, const std::vector<Graphic*>& drawOrder);
    void Move(PointerEventData& p, const glm::vec2& position);
    void Release(PointerEventData& p, const std::vector<Graphic*>& drawOrder);

    std::vector<PointerSource*> sources_;
    std::map<int, PointerEventData> pointers_;
    std::vector<PointerSample> samples_;
};

}  // namespace dw
