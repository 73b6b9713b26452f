// Feeds any bytes to the content loader: as a scene loaded by the scene manager, as a template and
// as a data asset loaded by path, next to a small fixed template and data asset it may refer to.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ContentProbe.h"

namespace {

namespace fs = std::filesystem;

// The paths and type names in this text must match what Content() sets up: "Data/Settings" is the
// file Data/Settings.json written there, and "FuzzProbe" is the name ContentProbe is registered
// under. The ref "kid" points at the id of the child object.
const char* kFixedTemplate = R"({"format": 1, "kind": "template", "objects": [
  {"id": "root", "name": "Fixed", "components": [{"type": "FuzzProbe", "fields": {
     "count": 3, "settings": {"asset": "Data/Settings"}, "other": {"ref": "kid"}}}],
   "children": [{"id": "kid", "name": "Kid", "components": [{"type": "FuzzProbe"}]}]}]})";
const char* kSettings = R"({"format": 1, "kind": "data", "type": "ProbeSettings", "fields": {"cash": 5}})";

const fs::path& Content() {
    // Runs once per process, on the first input: the fixed files and the two type registrations
    // stay in place for later inputs, which replace only the Fuzz.json files.
    static const fs::path content = [] {
        fs::path dir = dw::fuzz::ScratchRoot() / "content";
        dw::fuzz::WriteFile(dir / "Templates" / "Fixed.json", kFixedTemplate);
        dw::fuzz::WriteFile(dir / "Data" / "Settings.json", kSettings);
        dw::TypeRegistry::Register<dw::test::ContentProbe>("FuzzProbe");
        dw::TypeRegistry::Register<dw::test::ProbeSettings>("ProbeSettings");
        return dir;
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fuzz = dw::fuzz;
    const std::string input = fuzz::Text(data, size);
    // The same bytes go to all three places, and each input overwrites the files of the one
    // before, so a result depends on the current input alone.
    for (const char* file : {"Scenes/Fuzz.json", "Templates/Fuzz.json", "Data/Fuzz.json"})
        fuzz::WriteFile(Content() / file, input);
    auto engine = fuzz::MakeEngine(Content());
    engine->scenes().SetBuildList({"Fuzz"});
    engine->scenes().LoadScene("Fuzz");
    engine->RunFrames(2);
    for (dw::Scene* scene : engine->scenes().LoadedScenes()) {
        for (dw::GameObject* root : scene->GetRootGameObjects()) {
            (void)dw::DumpGameObject(*root, true).dump();
            dw::Instantiate(root);
        }
    }
    engine->RunFrames(1);
    // Null when the input gives no template, in which case there is nothing to copy.
    if (auto* tpl = dw::Resources::Load<dw::GameObject>("Templates/Fuzz"))
        dw::Instantiate(tpl);
    (void)dw::Resources::LoadObject("Data/Fuzz");
    // Gives the copy of the template a frame before the engine is destroyed.
    engine->RunFrames(1);
    return 0;
}
