#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/gamedata/GameDataManager.h"
#include "game/generic/CatalogueProgressMerge.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FailingFileCalls.h"

namespace Velmora::Dentwork::Generic {
namespace {

namespace fs = std::filesystem;
using dw::test::FailingCall;
using dw::test::FailingFileCalls;

const std::string kPlayerFile = "Dentwork_GameData.dat";
const std::string kLevelsFile = "Dentwork_LevelsData.dat";

// The player data manager and a level progress file on a three-level catalogue, both saved once.
class SaveFaultInjectionTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Main"});
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
        Make("GameDataManager")->AddComponent<PlayerData::GameDataManager>();
        player = PlayerData::GameDataManager::Instance();
        player->SaveData();
        levels.Load(kLevelsFile, progress, 3, flagOf);
        levels.Save(kLevelsFile, progress, 3, flagOf);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dataDir / "Saves" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir / "Saves"))
            if (entry.path().extension() == ".tmp")
                names.push_back(entry.path().filename().string());
        return names;
    }

    PlayerData::GameDataManager* player = nullptr;
    std::deque<bool> locked{false, true, true};
    CatalogueProgressMerge<Levels::Core::LevelsMetaDataWrapper, Levels::Core::LevelMetaData>::CatalogueFlag
        flagOf = [this](int i) -> bool& { return locked.at(static_cast<size_t>(i)); };
    CatalogueProgressMerge<Levels::Core::LevelsMetaDataWrapper, Levels::Core::LevelMetaData> levels{
        &Levels::Core::LevelsMetaDataWrapper::levelMetaDatas, &Levels::Core::LevelMetaData::IsLocked, false};
    Levels::Core::LevelsMetaDataWrapper progress;
};

// Every step of a save failing with a full disk or an I/O error: the failure is logged with the
// file and the reason, the old file keeps its bytes, memory keeps what was to be saved, and the
// next save goes through. A failed flush of the folder only warns: the file was replaced.
TEST_F(SaveFaultInjectionTest, EachFailingStepKeepsTheOldFileAndTheDataInMemory) {
    struct Step {
        const char* name;
        FailingCall call;
        bool replaced;  // the new content reached the file anyway
    };
    const Step steps[] = {{"open", FailingCall::Open, false},
                          {"write", FailingCall::Write, false},
                          {"fsync", FailingCall::Fsync, false},
                          {"rename", FailingCall::Rename, false},
                          {"folder fsync", FailingCall::FolderFsync, true}};
    int cash = 1000;
    for (const Step& step : steps) {
        for (int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(std::string(step.name) + " " + std::strerror(error));
            const std::string oldPlayer = Read(kPlayerFile), oldLevels = Read(kLevelsFile);
            ExpectError(std::string("#Tegrin Cannot ") +
                        (step.call == FailingCall::Rename ? "replace" : "save"));
            const int errorsBefore = log->Count(dw::LogLevel::Error, std::strerror(error));
            const int warningsBefore = log->Count(dw::LogLevel::Warning, std::strerror(error));
            ++cash;
            {
                FailingFileCalls failing(step.call, error);
                player->GetGameData()->playerCash = cash;
                player->GetGameData()->musicVolume = 0.25f;
                player->SaveData();
                locked[1] = !locked[1];
                levels.Save(kLevelsFile, progress, 3, flagOf);
            }
            // Memory holds what was to be saved, whatever happened on the disk.
            EXPECT_EQ(player->GetGameData()->playerCash, cash);
            EXPECT_FLOAT_EQ(player->GetGameData()->musicVolume, 0.25f);
            EXPECT_EQ(progress.levelMetaDatas.at(1).IsLocked, locked[1]);
            if (step.replaced) {
                EXPECT_EQ(log->Count(dw::LogLevel::Warning, std::strerror(error)) - warningsBefore, 2);
                EXPECT_TRUE(log->Contains(dw::LogLevel::Warning, "#Tegrin Cannot flush the save folder " +
                                                                     SaveSystem::SAVE_FOLDER()));
                EXPECT_NE(Read(kPlayerFile).find("\"playerCash\":" + std::to_string(cash)),
                          std::string::npos);
            } else {
                EXPECT_EQ(log->Count(dw::LogLevel::Error, std::strerror(error)) - errorsBefore, 2);
                EXPECT_TRUE(log->Contains(dw::LogLevel::Error, SaveSystem::SAVE_FOLDER() + kPlayerFile));
                EXPECT_TRUE(
                    log->Contains(dw::LogLevel::Warning, "#Tegrin " + kPlayerFile + " was not written"));
                EXPECT_EQ(Read(kPlayerFile), oldPlayer);
                EXPECT_EQ(Read(kLevelsFile), oldLevels);
            }
            EXPECT_TRUE(Leftovers().empty());

            // The disk recovers: the next save writes what memory holds.
            const int errorsAfter = log->Count(dw::LogLevel::Error);
            player->SaveData();
            EXPECT_TRUE(levels.Save(kLevelsFile, progress, 3, flagOf));
            EXPECT_EQ(log->Count(dw::LogLevel::Error), errorsAfter);
            EXPECT_NE(Read(kPlayerFile).find("\"playerCash\":" + std::to_string(cash) + ","),
                      std::string::npos);
            EXPECT_NE(Read(kPlayerFile).find("\"musicVolume\":0.25,"), std::string::npos);
            EXPECT_EQ(Read(kLevelsFile), dw::JsonUtility::ToJson(progress));
        }
    }
}

// An unreadable player file whose ".corrupt" copy cannot be made is the only place its bytes
// exist: the game runs on defaults in memory and never writes over it until a copy is made.
TEST_F(SaveFaultInjectionTest, AnUnreadableFileWithoutACopyIsNeverWrittenOver) {
    struct Case {
        const char* name;
        bool fullDisk;  // else a folder stands where the copy should go
    };
    const std::string garbage = std::string("{\"playerCash\":12\x00\xff", 18);
    for (const Case& c : {Case{"full disk", true}, Case{"a folder in the way", false}}) {
        SCOPED_TRACE(c.name);
        dw::Object::DestroyImmediate(player->gameObject());
        std::ofstream(dataDir / "Saves" / kPlayerFile, std::ios::binary) << garbage;
        fs::remove_all(dataDir / "Saves" / (kPlayerFile + ".corrupt"));
        if (!c.fullDisk)
            fs::create_directories(dataDir / "Saves" / (kPlayerFile + ".corrupt") / "inside");
        ExpectError("#Tegrin " + kPlayerFile + " cannot be parsed");
        ExpectError("#Tegrin Cannot keep a copy of the unreadable");
        ExpectError("#Tegrin Not writing over the unreadable");
        {
            std::optional<FailingFileCalls> failing;
            if (c.fullDisk)
                failing.emplace(FailingCall::Write, ENOSPC);
            Make("GameDataManager")->AddComponent<PlayerData::GameDataManager>();
            player = PlayerData::GameDataManager::Instance();
            EXPECT_TRUE(log->Contains(dw::LogLevel::Error, "the game runs on defaults in memory"));
            EXPECT_EQ(player->GetGameData()->playerCash, 500);
            player->GetGameData()->playerCash = 640;
            player->SaveData();
            EXPECT_EQ(Read(kPlayerFile), garbage);
            EXPECT_EQ(player->GetGameData()->playerCash, 640);
        }
        // Once the copy can be made, the save goes through and the bytes survive in the copy.
        fs::remove_all(dataDir / "Saves" / (kPlayerFile + ".corrupt"));
        player->SaveData();
        EXPECT_EQ(Read(kPlayerFile + ".corrupt"), garbage);
        EXPECT_NE(Read(kPlayerFile).find("\"playerCash\":640,"), std::string::npos);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
