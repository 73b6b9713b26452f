/*
 * Enters the view classes in the engine's type registry, each under a fixed string name. The full
 * headers are included because Register is a template instantiated here with each class. One call
 * to RegisterViewTypes does the whole job, and it has to come before anything looks one of these
 * types up by name.
 */
#include "game/view/ViewTypes.h"

#include "engine/core/FieldOps.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/CompletePanelView.h"
#include "game/view/CompletedTaskPrompt.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/LevelScrollContent.h"
#include "game/view/LevelScrollGroupContent.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/NotHaveEnoughCashView.h"
#include "game/view/PausePanelView.h"
#include "game/view/PopWorldCanvasCash.h"
#include "game/view/SettingPanelView.h"
#include "game/view/TaskScrollContent.h"
#include "game/view/TouchLayoutEditorView.h"
#include "game/view/TouchLayoutHandle.h"
#include "game/view/UIGalleryView.h"
#include "game/view/VehicleIconSplineTrack.h"
#include "game/view/VehicleScrollContent.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork {

// The using directive stays inside the function so that the names in View do not spill into the
// enclosing namespace. A new view class needs its header above and a line here.
void RegisterViewTypes() {
    using namespace View;
    // The string is given apart from the C++ name, so renaming a class does not rename its entry.
    // Changing the string would break data that names the type by it.
    dw::TypeRegistry::Register<ViewManager>("ViewManager");
    dw::TypeRegistry::Register<TouchLayoutEditorView>("TouchLayoutEditorView");
    dw::TypeRegistry::Register<TouchLayoutHandle>("TouchLayoutHandle");
    dw::TypeRegistry::Register<HudView>("HudView");
    dw::TypeRegistry::Register<GamePlayView>("GamePlayView");
    dw::TypeRegistry::Register<PopWorldCanvasCash>("PopWorldCanvasCash");
    dw::TypeRegistry::Register<CompletePanelView>("CompletePanelView");
    dw::TypeRegistry::Register<FailPanelView>("FailPanelView");
    dw::TypeRegistry::Register<PausePanelView>("PausePanelView");
    dw::TypeRegistry::Register<ModeSelectionView>("ModeSelectionView");
    dw::TypeRegistry::Register<LevelSelectionView>("LevelSelectionView");
    dw::TypeRegistry::Register<LevelScrollContent>("LevelScrollContent");
    dw::TypeRegistry::Register<LevelScrollGroupContent>("LevelScrollGroupContent");
    dw::TypeRegistry::Register<VehicleIconSplineTrack>("VehicleIconSplineTrack");
    dw::TypeRegistry::Register<TaskScrollContent>("TaskScrollContent");
    dw::TypeRegistry::Register<CompletedTaskPrompt>("CompletedTaskPrompt");
    dw::TypeRegistry::Register<VehicleSelectionView>("VehicleSelectionView");
    dw::TypeRegistry::Register<VehicleScrollContent>("VehicleScrollContent");
    dw::TypeRegistry::Register<NotHaveEnoughCashView>("NotHaveEnoughCashView");
    dw::TypeRegistry::Register<SettingPanelView>("SettingPanelView");
    dw::TypeRegistry::Register<AlertsPopPanelView>("AlertsPopPanelView");
    dw::TypeRegistry::Register<UIGalleryView>("UIGalleryView");
}

}  // namespace Velmora::Dentwork
