#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Dentwork {

/// What the player binary was asked to do on its command line.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    int frames = 0;        // 0: no frame limit
    double seconds = 0.0;  // 0: no time limit
    std::string scene;     // empty: the first scene of the build list
    std::string contentDir;
    bool checkContent = false;
    std::string scriptFile;    // automation script, "-" for standard input
    bool audioDevice = false;  // headless, yet the sounds go to the audio device in real time

    /// Parses the arguments after the program name; nothing and a message on a bad argument.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    /// The usage text printed by --help.
    static std::string Usage();
};

}  // namespace Velmora::Dentwork
