/*
 * Ties the render area's types to the engine by filling three registries: component and asset
 * types by name, module factories by order key, and resource kinds through RenderResources.
 * Nothing is drawn and no module is built here, since the factories run only when they are called.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldOps.h"
#include "engine/core/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/Sprite.h"
#include "engine/render/StageTheme.h"
#include "engine/render/Window.h"

namespace dw {

void RegisterRender() {
    // The name is a string passed apart from the C++ type, so renaming a class leaves its
    // registered name unchanged.
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<MeshBatch>("MeshBatch");
    TypeRegistry::Register<StageTheme>("StageTheme");
    TypeRegistry::Register<LineRenderer>("LineRenderer");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<SkidMarks>("SkidMarks");
    TypeRegistry::Register<Material>("Material");
    TypeRegistry::Register<Sprite>("Sprite");
    // The factory captures nothing and builds its module for whichever engine is passed in,
    // handing over ownership.
    Engine::RegisterModule(ModuleOrder::kWindow, [](Engine& e) { return std::make_unique<Window>(e); });
    Engine::RegisterModule(ModuleOrder::kRender, [](Engine& e) { return std::make_unique<RenderSystem>(e); });
    RenderResources::Register();
}

}  // namespace dw
