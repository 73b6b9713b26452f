/*
 * Enters the UI component types in the type registry under fixed names, adds the loader for the
 * uiSprite resource kind and registers a factory that makes the UI module at its place in the
 * module order.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldOps.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteGenerator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace dw {

void RegisterUi() {
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Toggle>("Toggle");
    TypeRegistry::Register<Text>("Text");
    // The registered name is Image while the class is UiImage, so a lookup by name has to use
    // Image.
    TypeRegistry::Register<UiImage>("Image");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<LayoutElement>("LayoutElement");
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    Resources::RegisterKind("uiSprite", SpriteGenerator::Load);
    // The factory ignores the engine it is given, because UiModule's constructor takes no
    // arguments.
    Engine::RegisterModule(ModuleOrder::kUi, [](Engine&) { return std::make_unique<UiModule>(); });
}

}  // namespace dw
