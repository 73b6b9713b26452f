#pragma once

namespace Velmora::Dentwork {

/// The player binary's entry: parses the command line, starts the engine and runs the game.
int GameMain(int argc, char** argv);

}  // namespace Velmora::Dentwork
