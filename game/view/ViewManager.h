#pragma once

#include "engine/core/Ref.h"
#include "game/generic/Singleton.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/NotHaveEnoughCashView.h"
#include "game/view/PausePanelView.h"
#include "game/view/SettingPanelView.h"
#include "game/view/VehicleSelectionView.h"

namespace Velmora::Dentwork::View {

/// The registry of every screen of the main scene: all code reaches a view through it. The views
/// are set in content and live as long as the main scene; the registry only hides the gameplay
/// view when it is initialised.
class ViewManager : public Generic::Singleton<ViewManager> {
public:
    /// The showroom.
    VehicleSelectionView* vehicleSelectionView() const { return _vehicleSelectionView.Get(); }
    /// The mode selection.
    ModeSelectionView* modeSelectionView() const { return _modeSelectionView.Get(); }
    /// The level map.
    LevelSelectionView* levelSelectionView() const { return _levelSelectionView.Get(); }
    /// The not-enough-cash offer.
    NotHaveEnoughCashView* notHaveEnoughCashView() const { return _notHaveEnoughCashView.Get(); }
    /// The top bar.
    HudView* hudView() const { return _hudView.Get(); }
    /// The settings panel.
    SettingPanelView* settingPanelView() const { return _settingPanelView.Get(); }
    /// The gameplay view.
    GamePlayView* gamePlayView() const { return _gamePlayView.Get(); }
    /// The pause panel.
    PausePanelView* pausePanelView() const { return _pausePanelView.Get(); }
    /// The level complete panel.
    CompletePanelView* completePanelView() const { return _completePanelView.Get(); }
    /// The level fail panel.
    FailPanelView* failPanelView() const { return _failPanelView.Get(); }
    /// The alert popup.
    AlertsPopPanelView* alertsPopPanelView() const { return _alertsPopPanelView.Get(); }

    template <class V>
    void Reflect(V& v) {
        Singleton<ViewManager>::Reflect(v);
        v("_vehicleSelectionView", _vehicleSelectionView);
        v("_modeSelectionView", _modeSelectionView);
        v("_levelSelectionView", _levelSelectionView);
        v("_notHaveEnoughCashView", _notHaveEnoughCashView);
        v("_hudView", _hudView);
        v("_settingPanelView", _settingPanelView);
        v("_gamePlayView", _gamePlayView);
        v("_pausePanelView", _pausePanelView);
        v("_completePanelView", _completePanelView);
        v("_failPanelView", _failPanelView);
        v("_alertsPopPanelView", _alertsPopPanelView);
    }

protected:
    /// Hides the gameplay view.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    dw::Ref<VehicleSelectionView> _vehicleSelectionView;    // content
    dw::Ref<ModeSelectionView> _modeSelectionView;          // content
    dw::Ref<LevelSelectionView> _levelSelectionView;        // content
    dw::Ref<NotHaveEnoughCashView> _notHaveEnoughCashView;  // content
    dw::Ref<HudView> _hudView;                              // content
    dw::Ref<SettingPanelView> _settingPanelView;            // content
    dw::Ref<GamePlayView> _gamePlayView;                    // content
    dw::Ref<PausePanelView> _pausePanelView;                // content
    dw::Ref<CompletePanelView> _completePanelView;          // content
    dw::Ref<FailPanelView> _failPanelView;                  // content
    dw::Ref<AlertsPopPanelView> _alertsPopPanelView;        // content
};

}  // namespace Velmora::Dentwork::View
