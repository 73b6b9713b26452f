#pragma once

#include "engine/core/Ref.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::View {

class AlertsPopPanelView;
class CompletePanelView;
class FailPanelView;
class GamePlayView;
class HudView;
class LevelSelectionView;
class ModeSelectionView;
class NotHaveEnoughCashView;
class PausePanelView;
class SettingPanelView;
class VehicleSelectionView;

/// The registry of every screen of the main scene: all code reaches a view through it. The views
/// are set in content and live as long as the main scene; the registry only hides the gameplay
/// view when it is initialised.
class ViewManager : public Generic::Singleton<ViewManager> {
public:
    /// The showroom.
    VehicleSelectionView* vehicleSelectionView() const;
    /// The mode selection.
    ModeSelectionView* modeSelectionView() const;
    /// The level map.
    LevelSelectionView* levelSelectionView() const;
    /// The not-enough-cash offer.
    NotHaveEnoughCashView* notHaveEnoughCashView() const;
    /// The top bar.
    HudView* hudView() const;
    /// The settings panel.
    SettingPanelView* settingPanelView() const;
    /// The gameplay view.
    GamePlayView* gamePlayView() const;
    /// The pause panel.
    PausePanelView* pausePanelView() const;
    /// The level complete panel.
    CompletePanelView* completePanelView() const;
    /// The level fail panel.
    FailPanelView* failPanelView() const;
    /// The alert popup.
    AlertsPopPanelView* alertsPopPanelView() const;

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
