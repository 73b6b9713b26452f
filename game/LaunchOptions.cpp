/*
 * Turns the command line into a LaunchOptions value, or into an error message and no value. Parse
 * walks the arguments once from left to right, so a repeated option takes its last value, and the
 * first bad argument ends the walk. Numbers go through the two strict helpers, which accept a text
 * only when the whole of it is a number above 0. Choices that depend on several options are
 * settled after the loop.
 */
#include "game/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace Velmora::Dentwork {

namespace {

// from_chars reports an error for text that does not start with a number and for one too large for
// int. The end check refuses leftovers: "12x" stops at the x and fails. A leading space or plus
// sign fails too.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

// stod stops at the first character it cannot use, so "1.5s" gives used = 3 against a size of 4
// and is refused. It also reads "inf" and "nan", which isfinite turns away.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out > 0;
    } catch (...) {
        // stod throws when there is no number at all or it is out of double's range; both count as
        // a bad value.
        return false;
    }
}

}  // namespace

std::string LaunchOptions::Usage() {
    return "Usage: dentwork [options]\n"
           "  --headless             run without a window or audio device, on a fixed 60 Hz clock\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of game time\n"
           "  --scene NAME           start in scene NAME (it must be in the build list)\n"
           "  --content DIR          use DIR as the content folder (default: content)\n"
           "  --check-content [DIR]  load every scene, template and asset of DIR (default: the content\n"
           "                         folder), print each fault, exit 1 if there is any\n"
           "  --script FILE          run an automation script (\"-\" reads standard input); implies "
           "--headless\n"
           "  --audio-device         with --headless or --script: play the sounds on the audio device, on\n"
           "                         the wall clock so they sound in real time (SDL_AUDIODRIVER=disk\n"
           "                         writes them to a file)\n"
           "  --windowed             with --script: run it in a window with the audio device, drawn\n"
           "                         every frame on the wall clock, as a player sees it (for measuring)\n"
           "  --help                 show this text\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    bool windowed = false;  // a script asked for a window: it turns headless off once all are read
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. The text is taken as it stands, even when it starts with
        // "--". At the end of the list it fills error and returns null, and the caller gives up.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--audio-device") {
            options.audioDevice = true;
        } else if (arg == "--windowed") {
            windowed = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v)
                return std::nullopt;
            if (!ParseInt(*v, options.frames)) {
                error = "--frames needs a whole number above 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v)
                return std::nullopt;
            if (!ParseSeconds(*v, options.seconds)) {
                error = "--seconds needs a number above 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--scene") {
            const std::string* v = value("a scene name");
            if (!v)
                return std::nullopt;
            options.scene = *v;
        } else if (arg == "--content") {
            const std::string* v = value("a folder");
            if (!v)
                return std::nullopt;
            options.contentDir = *v;
        } else if (arg == "--check-content") {
            options.checkContent = true;
            // The folder is optional here: the next argument is taken only if it does not start
            // with "--". In "--check-content --headless" the second word stays an option and
            // contentDir is left alone.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                options.contentDir = args[++i];
        } else if (arg == "--script") {
            const std::string* v = value("a script file or -");
            if (!v)
                return std::nullopt;
            options.scriptFile = *v;
            options.headless = true;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Decided after the loop so that the order of --script and --windowed does not matter:
    // --script sets headless whenever it is read, and this clears it last, even if --headless was
    // given as well.
    if (windowed) {
        if (options.scriptFile.empty()) {
            error = "--windowed needs --script (a game without a script is windowed anyway)";
            return std::nullopt;
        }
        options.headless = false;
    }
    return options;
}

}  // namespace Velmora::Dentwork
