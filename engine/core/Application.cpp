/*
 * Keeps the data folder, content folder and playing flag in one function-local static that the
 * accessors read and write. Configure has to run before the paths are read, as they start out
 * empty. A folder left empty in the configuration falls back to an environment variable, then to a
 * default.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace dw {

namespace {

struct AppState {
    std::string dataPath;
    std::string contentPath;
    bool playing = true;
};

AppState& state() {
    static AppState s;
    return s;
}

std::string DefaultContentPath() {
    if (const char* env = std::getenv("DENTWORK_CONTENT_DIR"); env && *env)
        return env;
    // Relative to the working directory, so a local content folder wins over the one in the source
    // tree.
    if (std::filesystem::exists("content"))
        return "content";
    return DW_SOURCE_DIR "/content";
}

std::string DefaultDataPath() {
    if (const char* env = std::getenv("DENTWORK_DATA_DIR"); env && *env)
        return env;
    if (char* pref = SDL_GetPrefPath("Velmora", "Dentwork")) {
        std::string path = pref;
        SDL_free(pref);
        // SDL ends the path with a separator, which is dropped here.
        if (!path.empty() && path.back() == '/')
            path.pop_back();
        return path;
    }
    return ".dentwork-data";
}

}  // namespace

void Application::Configure(const EngineConfig& config) {
    AppState& s = state();
    s.dataPath = config.dataDir.empty() ? DefaultDataPath() : config.dataDir;
    s.contentPath = config.contentDir.empty() ? DefaultContentPath() : config.contentDir;
    s.playing = config.isPlaying;
    // With an error_code a failure is logged and start-up goes on, where the other overload would
    // throw.
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec)
        Debug::LogError("Cannot create the data folder " + s.dataPath + ": " + ec.message());
}

const std::string& Application::persistentDataPath() {
    return state().dataPath;
}
const std::string& Application::contentPath() {
    return state().contentPath;
}
void Application::SetContentPath(const std::string& path) {
    state().contentPath = path;
}
bool Application::isPlaying() {
    return state().playing;
}
void Application::SetPlaying(bool playing) {
    state().playing = playing;
}

void Application::Quit(int exitCode) {
    if (Engine::Exists())
        Engine::Current().RequestQuit(exitCode);
}

}  // namespace dw
