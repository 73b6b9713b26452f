/*
 * Turns the command line into a content check, a scripted run or the normal game loop. GameMain
 * registers the types first, because both the check and the game need them. The check then uses an
 * engine of its own and returns, while the other runs build an engine, fill its build list, load
 * the first scene and hand over to the console or the loop. Bad arguments give exit status 2;
 * content faults and failures on the way to the first scene give 1.
 */
#include "game/GameMain.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/EngineAreas.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/AutomationConsole.h"
#include "game/GameTypes.h"
#include "game/LaunchOptions.h"
#include "game/gamedata/GameDefaultData.h"
#include "tools/ContentChecker.h"

namespace Velmora::Dentwork {

namespace {

std::string DefaultContentDir() {
    // The path is relative, so a content folder in the working directory wins over the one in the
    // source tree.
    if (std::filesystem::exists("content/BuildList.json"))
        return "content";
    return DW_SOURCE_DIR "/content";
}

int CheckContent(const LaunchOptions& options) {
    dw::EngineConfig config;
    config.headless = true;
    config.contentDir = options.contentDir;
    std::error_code ec;
    auto scratch = std::filesystem::temp_directory_path(ec) / "dentwork-check-content";
    config.dataDir = scratch.string();
    dw::Engine engine(config);
    // Logging is off only during the check, so that its output is the fault lines and the closing
    // count.
    dw::Debug::SetConsoleOutput(false);
    dw::ContentChecker checker;
    checker.RequireAsset(PlayerData::GameDefaultData::kResourcePath, "GameDefaultData");
    auto faults = checker.Check(options.contentDir);
    dw::Debug::SetConsoleOutput(true);
    for (const auto& f : faults)
        std::printf("%s\n", f.c_str());
    std::printf("checked %d content files: %zu fault%s\n", checker.filesChecked(), faults.size(),
                faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}

}  // namespace

bool LoadBuildList(dw::SceneManager& scenes) {
    nlohmann::json doc;
    std::string problem;
    std::string path = dw::Application::contentPath() + "/BuildList.json";
    // The order of the tests matters: doc is looked into only after it was read, and indexed only
    // once "scenes" is known to exist. If the file reads but has no such array, problem can be
    // empty and the message then ends at the path.
    if (!dw::SceneBuilder::ReadJsonFile(path, doc, problem) || !doc.contains("scenes") ||
        !doc["scenes"].is_array()) {
        dw::Debug::LogError("Cannot read the build list " + path + (problem.empty() ? "" : ": " + problem));
        return false;
    }
    std::vector<std::string> names;
    for (const auto& n : doc["scenes"]) {
        if (n.is_string())
            names.push_back(n.get<std::string>());
    }
    scenes.SetBuildList(names);
    // Entries that are not strings were skipped, so ["A", 3] gives one name and [3] gives none.
    // Returning false for none is what lets GameMain call front() on the list.
    return !names.empty();
}

int GameMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = LaunchOptions::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "dentwork: %s\n%s", error.c_str(), LaunchOptions::Usage().c_str());
        return 2;
    }
    LaunchOptions options = *parsed;
    if (options.help) {
        std::printf("%s", LaunchOptions::Usage().c_str());
        return 0;
    }
    if (options.contentDir.empty())
        options.contentDir = DefaultContentDir();

    dw::RegisterEngineAreas();
    RegisterGameTypes();
    // Comes before the display probe, so content can be checked on a machine without a display.
    if (options.checkContent)
        return CheckContent(options);

    if (!options.headless) {
        std::string message;
        if (!dw::Window::ProbeDisplay(message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return 1;
        }
    }

    dw::EngineConfig config;
    config.headless = options.headless;
    // Headless alone gives the fixed clock; headless with an audio device, or a run with a window,
    // does not.
    config.fixedClock = options.headless && !options.audioDevice;
    config.contentDir = options.contentDir;
    dw::Engine engine(config);
    if (options.audioDevice &&
        !engine.GetModule<dw::AudioSystem>()->UseBackend(dw::AudioBackendKind::Mixer)) {
        std::fprintf(stderr, "dentwork: --audio-device: no audio device opens; see the warning above\n");
        return 1;
    }
    // Needed even when a scene was named on the command line: without a usable build list the run
    // ends here.
    if (!LoadBuildList(engine.scenes()))
        return 1;
    std::string first = options.scene.empty() ? engine.scenes().buildList().front() : options.scene;
    if (!engine.scenes().LoadScene(first)) {
        std::fprintf(stderr, "dentwork: the scene \"%s\" cannot be loaded; see the errors above\n",
                     first.c_str());
        return 1;
    }
    // A script replaces the loop below, so the frames and seconds options are not passed on, and
    // its result becomes the exit status.
    if (!options.scriptFile.empty())
        return dw::AutomationConsole(engine, std::cout, std::cerr).RunFile(options.scriptFile);
    return engine.Run(options.frames, options.seconds);
}

}  // namespace Velmora::Dentwork
