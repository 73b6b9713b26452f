#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace dw {
class Engine;
}

namespace bench {

/// The shipped game running headless on the fixed clock from a fresh data folder, started in
/// `scene`, and driven with automation console lines as a player would.
class GameSession {
public:
    explicit GameSession(const std::string& scene);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The running engine.
    dw::Engine& engine() { return *engine_; }
    /// Runs console lines in order; false with `problem` set at the first that fails.
    bool Run(const std::vector<std::string>& lines, std::string& problem);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<dw::Engine> engine_;
    std::ostringstream out_, err_;
};

/// Console lines from the garage's PLAY through TRAILS to the start of level 1.
const std::vector<std::string>& IntoLevelRun();

}  // namespace bench
