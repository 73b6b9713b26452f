/*
 * Builds a headless engine around a throwaway data folder, loads one scene and feeds it console
 * lines. Types are registered before the engine is made, and the build list is loaded before the
 * scene is asked for by name. The folder lives exactly as long as the session.
 */
#include "bench/support/GameSession.h"

#include <random>

#include "engine/EngineAreas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/AutomationConsole.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"

namespace bench {

GameSession::GameSession(const std::string& scene) {
    dw::RegisterEngineAreas();
    Velmora::Dentwork::RegisterGameTypes();
    dw::Debug::SetConsoleOutput(false);
    // The random suffix keeps sessions from sharing a data folder, so one run does not start from
    // another's saved state.
    dataDir_ =
        std::filesystem::temp_directory_path() / ("dentwork-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dataDir_);
    dw::EngineConfig config;
    config.headless = true;
    config.fixedClock = true;
    config.contentDir = std::string(DW_SOURCE_DIR) + "/content";
    config.dataDir = dataDir_.string();
    engine_ = std::make_unique<dw::Engine>(config);
    Velmora::Dentwork::LoadBuildList(engine_->scenes());
    engine_->scenes().LoadScene(scene);
}

GameSession::~GameSession() {
    // The engine goes first, while its data folder still exists; left to member destruction it
    // would outlive the folder.
    engine_.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

bool GameSession::Run(const std::vector<std::string>& lines, std::string& problem) {
    dw::AutomationConsole console(*engine_, out_, err_);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Console lines are numbered from 1, the vector from 0.
        if (!console.Execute(lines[i], static_cast<int>(i + 1))) {
            // err_ is kept for the whole session, so the text also holds what earlier lines wrote
            // to it.
            problem = err_.str();
            return false;
        }
    }
    return true;
}

const std::vector<std::string>& IntoLevelRun() {
    static const std::vector<std::string> lines = {
        "wait 9",   "click Views/VehicleSelectionView/MainButton",
        "wait 1.5", "click Views/ModeSelectionView/TrailsBtn",
        "wait 2",   "click Views/LevelSelectionView/StartButton",
        "wait 2",   "expect-active Views/GamePlayView true",
    };
    return lines;
}

}  // namespace bench
