#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"
#include "tests/support/MemoryDataFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

namespace fs = std::filesystem;

const std::array<std::string, 3> kFiles = {"Dentwork_GameData.dat", "Dentwork_LevelsData.dat",
                                           "Dentwork_VehicleData.dat"};

// Version `v` of save file `file`: its numbers say which version it is, and its length changes
// from version to version, so a torn file cannot pass for a whole one.
std::string Version(size_t file, int v) {
    const int entries = 1 + v % 37;
    if (file == 1) {
        Levels::Core::LevelsMetaDataWrapper levels(entries);
        levels.lastSelectedIndex = v;
        for (int i = 0; i < entries; i += 2)
            levels.levelMetaDatas[static_cast<size_t>(i)].IsLocked = false;
        return dw::JsonUtility::ToJson(levels);
    }
    if (file == 2) {
        Vehicles::Core::VehiclesMetaDataWrapper vehicles(entries);
        vehicles.lastSelectedIndex = v;
        return dw::JsonUtility::ToJson(vehicles);
    }
    return "{\"playerCash\":" + std::to_string(v) + ",\"padding\":\"" +
           std::string(static_cast<size_t>(entries) * 7, 'x') + "\"}";
}

// The version a file holds, or -1 when it is not exactly one of the versions written.
int VersionOf(size_t file, const std::string& text) {
    nlohmann::json parsed;
    if (!dw::JsonUtility::Parse(text, parsed) || !parsed.is_object())
        return -1;
    const char* key = file == 0 ? "playerCash" : "lastSelectedIndex";
    if (!parsed.contains(key) || !parsed[key].is_number_integer())
        return -1;
    int v = parsed[key].get<int>();
    return Version(file, v) == text ? v : -1;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using SaveKillTest = dw::test::MemoryDataFixture;

// Under the sanitizers a fork costs tens of milliseconds; the saving code is the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 60;
#else
constexpr int kDefaultKills = 300;
#endif

// A child process saves the three files over and over and is killed with SIGKILL at a random
// moment (at every fifth kill, after a whole round), a few hundred times: every file is always
// there, parses, and holds the last version the parent saw or a later one, never a torn or lost
// file. The next start clears the temporary files the kills left. DENTWORK_KILLS sets the number
// of kills (300 by default, 60 under the sanitizers).
TEST_F(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewFileNeverATornOne) {
    SaveSystem::Init();
    std::array<int, 3> seen = {0, 0, 0};
    for (size_t f = 0; f < kFiles.size(); ++f)
        ASSERT_TRUE(SaveSystem::SaveData(Version(f, 0), kFiles[f]));
    const char* wanted = std::getenv("DENTWORK_KILLS");
    const int kills = wanted ? std::max(1, std::atoi(wanted)) : kDefaultKills;
    // Kills land anywhere in a round of saves of the three files, however fast this disk flushes.
    const auto start = std::chrono::steady_clock::now();
    for (size_t f = 0; f < kFiles.size(); ++f)
        ASSERT_TRUE(SaveSystem::SaveData(Version(f, 0), kFiles[f]));
    const auto round =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(20261225u);
    std::uniform_int_distribution<long> pause(0, std::clamp<long>(round.count(), 200, 50000));
    int next = 1;
    for (int round = 0; round < kills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            if (write(ready[1], "!", 1) != 1)  // about to save
                _exit(1);
            for (int v = next;; ++v) {
                for (size_t f = 0; f < kFiles.size(); ++f)
                    SaveSystem::SaveData(Version(f, v), kFiles[f]);
                if (write(ready[1], "+", 1) != 1)  // a whole round saved
                    _exit(1);
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not start";
        // Every fifth kill waits for a whole round first, so saves finish however loaded the
        // machine is and however late the child gets to run.
        if (round % 5 == 0) {
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not finish a round";
        }
        usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(ready[0]);  // only now: the child's marks never meet a closed pipe

        for (size_t f = 0; f < kFiles.size(); ++f) {
            const fs::path path = root / "Saves" / kFiles[f];
            ASSERT_TRUE(fs::exists(path)) << kFiles[f] << " lost at kill " << round;
            const int v = VersionOf(f, Read(path));
            ASSERT_GE(v, seen[f]) << kFiles[f] << "  torn or older at kill " << round << ": " << Read(path);
            seen[f] = v;
            next = std::max(next, v + 1);
        }
    }
    EXPECT_GT(next, kills / 10) << "the kills hardly ever let a save finish";
    SaveSystem::Init();
    for (const auto& entry : fs::directory_iterator(root / "Saves"))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
