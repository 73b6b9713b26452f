/*
 * Checks how SaveSystem treats the save folder: what Init creates and clears, how a save replaces
 * a file, and what happens when a save is cut short or refused. A save first writes a ".tmp" file
 * beside its target and then puts it in the target's place, so the tests look for the old content,
 * the new content and leftovers. Results are read back through LoadData or, where the bytes on the
 * disk matter, through Read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/generic/SaveSystem.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

namespace fs = std::filesystem;

// Init is not called in a shared set-up, because the first test and the start of the delete test
// need a SaveSystem without its folder. Other tests have to call it before they save.
class SaveSystemTest : public dw::test::EngineFixture {
protected:
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SaveSystemTest, NothingIsWrittenOrReadBeforeInit) {
    EXPECT_FALSE(SaveSystem::SaveData("{}", "Dentwork_GameData.dat"));
    EXPECT_FALSE(SaveSystem::LoadData("Dentwork_GameData.dat").has_value());
    EXPECT_FALSE(fs::exists(SaveSystem::SAVE_FOLDER()));
    // The path ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(SaveSystem::SAVE_FOLDER(), dataDir.string() + "/Saves/");
}

TEST_F(SaveSystemTest, InitCreatesTheFolderAndAlwaysLogs) {
    SaveSystem::Init();
    ASSERT_TRUE(fs::is_directory(dataDir / "Saves"));
    // The folder exists by now, so this call creates nothing but still logs, which makes the count
    // below 2.
    SaveSystem::Init();
    EXPECT_EQ(log->Count(dw::LogLevel::Info, "#Tegrin Saved Folder .... " + SaveSystem::SAVE_FOLDER()), 2);
}

TEST_F(SaveSystemTest, InitRemovesTheTemporaryFilesOfKilledSaves) {
    fs::create_directories(dataDir / "Saves");
    std::ofstream(dataDir / "Saves" / "a.dat", std::ios::binary) << "whole";
    std::ofstream(dataDir / "Saves" / "a.dat.tmp", std::ios::binary) << "ha";
    // Copies of unreadable files can leave a temporary file as well, so the double ending has to
    // be cleared too.
    std::ofstream(dataDir / "Saves" / "a.dat.corrupt.tmp", std::ios::binary) << "";
    SaveSystem::Init();
    EXPECT_FALSE(fs::exists(dataDir / "Saves" / "a.dat.tmp"));
    EXPECT_FALSE(fs::exists(dataDir / "Saves" / "a.dat.corrupt.tmp"));
    EXPECT_EQ(Read(dataDir / "Saves" / "a.dat"), "whole");
    EXPECT_TRUE(log->Contains(dw::LogLevel::Info, "a.dat.tmp, left by an interrupted save"));
}

TEST_F(SaveSystemTest, SavingReplacesTheWholeFile) {
    SaveSystem::Init();
    // The first text is the longer one on purpose: writing "second" over its start without
    // truncating would leave "second longer text".
    EXPECT_TRUE(SaveSystem::SaveData("first, longer text", "a.dat"));
    EXPECT_TRUE(SaveSystem::SaveData("second", "a.dat"));
    EXPECT_EQ(SaveSystem::LoadData("a.dat").value(), "second");
    EXPECT_FALSE(fs::exists(dataDir / "Saves" / "a.dat.tmp"));
}

TEST_F(SaveSystemTest, AWriteStoppedBeforeTheReplaceLeavesTheOldFile) {
    SaveSystem::Init();
    ASSERT_TRUE(SaveSystem::SaveData("old", "a.dat"));
    // The child has its own copy of the memory, so the hook it sets does not affect the parent's
    // later save.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs after the temporary file is written and before the replace. Its exit
        // status 0 means that point was reached; status 1 below means SaveData returned without
        // stopping there.
        SaveSystem::beforeReplaceForTesting = [](const std::string&) { _exit(0); };  // the power goes
        SaveSystem::SaveData("new", "a.dat");
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write did not reach the replace";
    EXPECT_EQ(Read(dataDir / "Saves" / "a.dat"), "old");
    // The next save goes through and clears the leftover.
    EXPECT_TRUE(SaveSystem::SaveData("new", "a.dat"));
    EXPECT_EQ(SaveSystem::LoadData("a.dat").value(), "new");
}

TEST_F(SaveSystemTest, FileSystemRefusalIsLoggedAndNotReportedAsSuccess) {
    SaveSystem::Init();
    // A file cannot be renamed over a folder, so the write succeeds and only the replace fails.
    fs::create_directories(dataDir / "Saves" / "busy.dat" / "inside");  // a folder where the file should go
    ExpectError("Cannot replace");
    EXPECT_FALSE(SaveSystem::SaveData("text", "busy.dat"));
    EXPECT_TRUE(log->Contains(dw::LogLevel::Error, (dataDir / "Saves" / "busy.dat").string()));
    EXPECT_FALSE(fs::exists(dataDir / "Saves" / "busy.dat.tmp"));
}

TEST_F(SaveSystemTest, DeleteFilesRemovesFilesButNotFolders) {
    // Init has not run, so there is no folder yet, and the call only has to log that.
    SaveSystem::DeleteFiles();
    EXPECT_TRUE(log->Contains(dw::LogLevel::Info, "#Tegrin no directory exsists and Files to Delet"));
    SaveSystem::Init();
    for (const char* name : {"Dentwork_GameData.dat", "Dentwork_LevelsData.dat", "Dentwork_VehicleData.dat"})
        SaveSystem::SaveData("{}", name);
    fs::create_directories(dataDir / "Saves" / "keep");
    SaveSystem::DeleteFiles();
    EXPECT_FALSE(SaveSystem::LoadData("Dentwork_GameData.dat").has_value());
    EXPECT_FALSE(SaveSystem::LoadData("Dentwork_VehicleData.dat").has_value());
    EXPECT_TRUE(fs::is_directory(dataDir / "Saves" / "keep"));
}

// One copy is kept per file name, so the second call overwrites "bad one".
TEST_F(SaveSystemTest, CorruptCopyKeepsTheNewestUnreadableFile) {
    SaveSystem::Init();
    SaveSystem::SaveData("bad one", "a.dat");
    SaveSystem::KeepCorruptCopy("a.dat");
    SaveSystem::SaveData("bad two", "a.dat");
    SaveSystem::KeepCorruptCopy("a.dat");
    EXPECT_EQ(Read(dataDir / "Saves" / "a.dat.corrupt"), "bad two");
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
