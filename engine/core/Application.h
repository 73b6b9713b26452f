#pragma once

#include <string>

namespace dw {

struct EngineConfig;

/// Facts about the running application: data folder, content folder, playing flag, quitting.
class Application {
public:
    /// The persistent data folder: DENTWORK_DATA_DIR when set, else the per-user folder of
    /// Velmora/Dentwork. Created on first use.
    static const std::string& persistentDataPath();
    /// The content folder (scenes, templates, data assets).
    static const std::string& contentPath();
    /// False when running as an editing tool rather than the game.
    static bool isPlaying();
    /// Sets the playing flag (tests model an editing tool with false).
    static void SetPlaying(bool playing);
    /// Asks the engine to quit after the current frame.
    static void Quit(int exitCode = 0);
    /// Points resources at another content folder (tools and tests).
    static void SetContentPath(const std::string& path);
    /// Engine-internal: takes the folders and flag from the engine's configuration.
    static void Configure(const EngineConfig& config);
};

}  // namespace dw
