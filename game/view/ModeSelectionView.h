#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "game/generic/ManagerHandle.h"
#include "game/levels/LevelMode.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The screen between the showroom and the level map: Trails opens the map; Arena and Derby only
/// answer "Coming Soon!!". Its three buttons flip into view each time it opens.
class ModeSelectionView : public dw::Behaviour {
public:
    /// Shows the screen (hiding the showroom and flipping the buttons in), or hides it.
    void SetViewActive(bool isActive);
    /// True while the screen's object is active in the hierarchy.
    bool IsActive() const;
    /// Selects the Trails mode and opens the level map.
    void OnTrailsModeClick();
    /// Selects the Arena mode and shows "Coming Soon!!".
    void OnArenaModeClick();
    /// Selects the Derby mode and shows "Coming Soon!!".
    void OnDerbyModeClick();

    /// Caches the view registry and the level manager.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("TrailsBtn", TrailsBtn);
        v("ArenaBtn", ArenaBtn);
        v("DerbyBtn", DerbyBtn);
        v.Method("OnTrailsModeClick", &ModeSelectionView::OnTrailsModeClick);
        v.Method("OnArenaModeClick", &ModeSelectionView::OnArenaModeClick);
        v.Method("OnDerbyModeClick", &ModeSelectionView::OnDerbyModeClick);
    }

private:
    /// Records a mode that is not playable yet and says so.
    void SelectComingSoonMode(Levels::Core::LevelMode mode);

    dw::Ref<dw::Button> TrailsBtn;  // content
    dw::Ref<dw::Button> ArenaBtn;   // content
    dw::Ref<dw::Button> DerbyBtn;   // content
    Generic::ManagerHandle<ViewManager> viewManager;
    Generic::ManagerHandle<Levels::Manager::LevelManager> levelManager;
    dw::TweenHandle flipCall;  // the pending turn of the buttons after the last opening
};

}  // namespace Velmora::Dentwork::View
