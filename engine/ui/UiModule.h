#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputPointerSource.h"

namespace dw {

class Canvas;
class CanvasScaler;
class Graphic;
class GameObject;
class RectTransform;
class UiDrawList;

/// The UI pass of the frame: scales root canvases to the screen, runs size fitters and layout
/// groups, brings every rectangle up to date, orders the graphics by canvas sorting and hierarchy,
/// routes pointers through the event system (frame step 1) and hands the canvases to the renderer
/// (the frame's draw list is filled when the renderer first reads it).
/// What the canvases hold is found again only when components come or go (Component's structure
/// version); rectangles are placed again only when a rectangle or a pose changed; a graphic draws
/// afresh only when its own inputs changed, else its last triangles are reused.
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
    /// A graphic and the masks above it (a range of masks_).
    struct Drawn {
        Graphic* graphic;
        uint32_t firstMask;
        uint32_t maskCount;
    };
    struct Group {
        int sortingOrder;
        int sequence;
        std::vector<Drawn> graphics;
    };
    struct RootCanvas {
        Canvas* canvas;
        RectTransform* rect;
        CanvasScaler* scaler;
    };
    /// Finds the canvases, their graphics, masks and layout controllers again.
    void Collect();
    /// Adds every graphic's drawing to `list`, bottom to top, with the layout as it stands.
    void DrawGraphics(UiDrawList& list);
    void Walk(GameObject& go, size_t group, bool rootOfGroup);
    /// The clipping rectangle of the masks of one drawn graphic, in screen pixels.
    std::optional<glm::vec4> ClipOf(const Drawn& drawn) const;

    glm::vec2 screenSize_{1920.0f, 1080.0f};
    EventSystem events_;
    InputPointerSource inputPointers_;
    std::vector<RootCanvas> rootCanvases_;
    std::vector<Group> groups_;
    std::vector<Graphic*> drawOrder_;
    std::vector<Drawn> drawn_;
    std::vector<RectTransform*> masks_;
    std::vector<RectTransform*> maskStack_;
    std::vector<std::pair<int, class LayoutController*>> controllers_;
    int depth_ = 0;
    uint64_t collectedVersion_ = 0;
    bool placeNewRoots_ = true;  // after a collection, until root canvases found anew are placed
};

}  // namespace dw
