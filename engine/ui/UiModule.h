#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputPointerSource.h"

namespace dw {

class Canvas;
class Graphic;
class GameObject;
class UiDrawList;

/// The UI pass of the frame: scales root canvases to the screen, runs size fitters and layout
/// groups, brings every rectangle up to date, orders the graphics by canvas sorting and hierarchy,
/// routes pointers through the event system (frame step 1) and hands the canvases to the renderer.
class UiModule : public EngineModule {
public:
    UiModule();
    ~UiModule() override;
    /// The running engine's UI module, or null when none exists.
    static UiModule* Current();

    /// The screen size in pixels the canvases fill (the drawing surface's, see Screen).
    glm::vec2 screenSize() const { return screenSize_; }

    /// Runs the layout part of the pass now: canvases, fitters, groups, rectangles, drawing order.
    void RefreshLayout();
    /// The live graphics of every canvas, bottom to top, as of the last refresh.
    const std::vector<Graphic*>& DrawOrder() const { return drawOrder_; }
    /// Builds the frame's UI drawing into `list`, bottom to top (refreshes the layout first).
    void BuildDrawList(UiDrawList& list);
    /// The pointer router.
    EventSystem& events() { return events_; }

    void BeginFrame() override;
    void Render() override;

private:
    struct Group {
        int sortingOrder;
        int sequence;
        std::vector<Graphic*> graphics;
    };
    void Walk(GameObject& go, size_t group, bool rootOfGroup);

    glm::vec2 screenSize_{1920.0f, 1080.0f};
    EventSystem events_;
    InputPointerSource inputPointers_;
    std::vector<Group> groups_;
    std::vector<Graphic*> drawOrder_;
    std::vector<std::pair<int, class LayoutController*>> controllers_;
    int depth_ = 0;
};

}  // namespace dw
