/*
 * Gives the fuzz targets a scratch folder, file helpers and a fresh engine for each input. The
 * folder is made on the first ScratchRoot call and shared for the rest of the process. MakeEngine
 * keeps the engine's data in "data" below it and empties that folder on every call, so a target
 * that plants a save file must write it after MakeEngine and before the code that reads it.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/CoreTypes.h"
#include "engine/core/Debug.h"
#include "game/gamedata/GamedataTypes.h"

namespace dw::fuzz {

namespace fs = std::filesystem;

const fs::path& ScratchRoot() {
    static const fs::path root = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "dentwork-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place with the name it chose, so it needs a writable string,
        // and pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("dentwork fuzz: no scratch folder");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchRoot(), ignored);
        });
        return fs::path(pattern);
    }();
    return root;
}

void Check(bool ok, const std::string& what) {
    if (ok)
        return;
    std::fprintf(stderr, "dentwork fuzz: %s\n", what.c_str());
    std::abort();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::unique_ptr<Engine> MakeEngine(const fs::path& contentDir) {
    // The static makes the registrations run once per process, however many engines are made.
    static const bool registered = [] {
        RegisterCoreTypes();
        Velmora::Dentwork::RegisterGamedataTypes();
        Debug::SetConsoleOutput(std::getenv("DENTWORK_FUZZ_LOG") != nullptr);  // quiet unless asked
        return true;
    }();
    (void)registered;
    fs::path data = ScratchRoot() / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    EngineConfig config;
    config.headless = true;
    config.fixedClock = true;
    config.dataDir = data.string();
    config.contentDir = contentDir.string();
    return std::make_unique<Engine>(config);
}

}  // namespace dw::fuzz
