// Feeds any bytes to the automation console as a script, line by line, over a small UI scene
// (its texts are inactive: the console reads them all the same, and no font is baked per input).
// The console's own commands run; screenshots are taken nowhere (a fuzzed path could name any
// file) and the run stops after a frame budget, so that a long wait costs little.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/ConsoleCall.h"
#include "engine/ui/UiTypes.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// Ends the engine's run after a number of frames: every later wait returns at once.
class FrameBudget : public dw::Behaviour {
public:
    int framesLeft = 120;
    void Update() override {
        if (--framesLeft <= 0)
            dw::Engine::Current().RequestQuit(0);
    }
};

const char* kScene = R"({"format": 1, "kind": "scene", "objects": [
  {"name": "Canvas", "rectTransform": {},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                   "referenceResolution": [1920, 1080]}}],
   "children": [
     {"name": "Panel", "rectTransform": {"sizeDelta": [400, 300]}, "components": [{"type": "Image"}],
      "children": [
        {"name": "Label", "active": false, "rectTransform": {"sizeDelta": [300, 60]}, "components": [{"type": "Text", "fields": {"text": "12"}}]},
        {"name": "Label", "active": false, "rectTransform": {"anchoredPosition": [0, 80]}, "components": [{"type": "Text", "fields": {"text": "two"}}]},
        {"name": "Button", "rectTransform": {"anchoredPosition": [0, -80], "sizeDelta": [200, 60]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Hidden", "active": false, "rectTransform": {}, "components": [{"type": "Text"}]}]}]},
  {"name": "World", "transform": {"localPosition": [1, 2, 3]}}]})";

const fs::path& Content() {
    static const fs::path content = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dw::RegisterRender();
        dw::RegisterInput();
        dw::RegisterTween();
        dw::RegisterUi();
        fs::path dir = dw::fuzz::ScratchRoot() / "console";
        dw::fuzz::WriteFile(dir / "Scenes" / "Console.json", kScene);
        return dir;
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& content = Content();
    auto engine = dw::fuzz::MakeEngine(content);
    engine->scenes().SetBuildList({"Console"});
    engine->scenes().LoadScene("Console");
    dw::GameObject::Create("Budget")->AddComponent<FrameBudget>();
    std::ostringstream out, err;
    dw::AutomationConsole console(*engine, out, err);
    console.AddCommand("screenshot FILE", [](dw::ConsoleCall&) { return true; });
    std::istringstream script(dw::fuzz::Text(data, size));
    (void)console.Run(script);
    return 0;
}
