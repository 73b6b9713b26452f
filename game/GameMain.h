#pragma once

namespace dw {
class SceneManager;
}

namespace Velmora::Dentwork {

/// Reads the build list from the content folder into `scenes`; false (logged) when it cannot.
bool LoadBuildList(dw::SceneManager& scenes);

/// The player binary's entry: parses the command line, starts the engine and runs the game.
int GameMain(int argc, char** argv);

}  // namespace Velmora::Dentwork
