/*
 * Runs CatalogueProgressMerge against real files in the fixture's save folder and compares three
 * views of the progress: the live catalogue flags in `locked`, the record in memory and the bytes
 * on disk. Load carries flags from the file through flagOf into the catalogue and mirrors the
 * result in the record, while Save takes the flags from the catalogue and the selection from the
 * record. `locked` must hold as many flags as the count passed in, and it keeps what an earlier
 * Load wrote, so it is set afresh before a new read.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/generic/CatalogueProgressMerge.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

namespace fs = std::filesystem;
using Levels::Core::LevelMetaData;
using Levels::Core::LevelsMetaDataWrapper;

const std::string kFile = "Dentwork_LevelsData.dat";

class CatalogueProgressMergeTest : public dw::test::EngineFixture {
protected:
    // The base runs first because Path() builds on the fixture's dataDir. Init has to come before
    // WriteSaveFile, since an ofstream does not create a missing "Saves" folder.
    void SetUp() override {
        EngineFixture::SetUp();
        SaveSystem::Init();
    }
    // Binary mode keeps the bytes as given, so they can be compared exactly later. The temporary
    // stream closes at the end of the statement, so the file is complete before Load opens it.
    void WriteSaveFile(const std::string& text) { std::ofstream(Path(), std::ios::binary) << text; }
    // A missing file reads as an empty string, just like an empty file, so presence has to be
    // checked separately with fs::exists.
    std::string ReadSaveFile() const {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Path() const { return dataDir / "Saves" / kFile; }

    // The catalogue's live flags; a deque keeps references stable.
    std::deque<bool> locked;
    // The explicit bool& return lets the merge write into `locked`; a vector<bool> could not
    // supply such a reference. at() throws on an index outside the deque, negative ones included,
    // so a merge that runs past the count fails the test.
    CatalogueProgressMerge<LevelsMetaDataWrapper, LevelMetaData>::CatalogueFlag flagOf =
        [this](int i) -> bool& { return locked.at(static_cast<size_t>(i)); };
    CatalogueProgressMerge<LevelsMetaDataWrapper, LevelMetaData> merge{&LevelsMetaDataWrapper::levelMetaDatas,
                                                                       &LevelMetaData::IsLocked, false};
};

// Copies the flags in list order, so one comparison against an expected vector checks the number
// of entries as well as their values.
std::vector<bool> Stored(const LevelsMetaDataWrapper& record) {
    std::vector<bool> flags;
    for (const LevelMetaData& entry : record.levelMetaDatas)
        flags.push_back(entry.IsLocked);
    return flags;
}

// Files a player can be left with after a version change, a bad write by another tool or a
// hand edit. The catalogue always starts as {open, locked, locked}.
TEST_F(CatalogueProgressMergeTest, MalformedAndMismatchedFilesLoadAndSaveWithoutFailing) {
    // A file that cannot be parsed at all logs an error and keeps a ".corrupt" copy; any other
    // fault logs one warning and keeps no copy.
    enum Problem { Warning, Error };
    struct Case {
        std::string name;
        std::string text;
        std::vector<bool> catalogue;  // the catalogue's flags after the read
        int selection;                // the record's lastSelectedIndex after the read
        Problem problem;
        // Matched as part of a log line, so it may be a fragment, as in "lastSelectedIndex -1 is
        // outside".
        const char* says;  // what the read's one line says
    };
    // clang-format off: one case a row, the file on the second line
    const Case cases[] = {
        {"short list: the missing entries keep the catalogue's state",
         R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false}]})",
         {false, false, true},
         1,
         Warning,
         "holds 2 entries for 3 catalogue entries"},
        {"empty list",
         R"({"lastSelectedIndex":0,"levelMetaDatas":[]})",
         {false, true, true},
         0,
         Warning,
         "entries 0 to 2 take the catalogue's own state"},
        {"long list: the surplus is dropped",
         R"({"lastSelectedIndex":2,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":false},)"
         R"({"IsLocked":false},{"IsLocked":true}]})",
         {false, false, false},
         2,
         Warning,
         "the 2 surplus entries are dropped at the next save"},
        {"selection past the end",
         R"({"lastSelectedIndex":3,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":true},{"IsLocked":true}]})",
         {false, true, true},
         0,
         Warning,
         "lastSelectedIndex 3 is outside the catalogue of 3 entries; using 0"},
        {"negative selection",
         R"({"lastSelectedIndex":-1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":true},{"IsLocked":true}]})",
         {false, true, true},
         0,
         Warning,
         "lastSelectedIndex -1 is outside"},
        {"not JSON",
         R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLo)",
         {false, true, true},
         0,
         Error,
         "cannot be parsed (not valid JSON); using the catalogue's own states"},
        {"empty file", "", {false, true, true}, 0, Error, "cannot be parsed"},
        {"JSON but not an object",
         "[true,false]",
         {false, true, true},
         0,
         Error,
         "cannot be parsed (not a JSON object)"},
        {"list of the wrong kind",
         R"({"lastSelectedIndex":1,"levelMetaDatas":{"IsLocked":false}})",
         {false, true, true},
         1,
         Warning,
         "\"levelMetaDatas\" is not a list; every entry takes the catalogue's own state"},
        // One damaged entry takes the catalogue's state instead of a fresh record's (locked).
        {"damaged key of the first entry",
         R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLockee":false},{"IsLocked":false},{"IsLocked":true}]})",
         {false, false, true},
         0,
         Warning,
         "entry 0 cannot be read (no true or false \"IsLocked\"); it takes the catalogue's own state"},
        {"null entry",
         R"({"lastSelectedIndex":2,"levelMetaDatas":[{"IsLocked":false},null,{"IsLocked":false}]})",
         {false, true, false},
         2,
         Warning,
         "entry 1 cannot be read (null, not an object)"},
        {"flag of the wrong kind",
         R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":0}]})",
         {false, false, true},
         1,
         Warning,
         "entry 2 cannot be read (no true or false \"IsLocked\")"},
        {"first level locked by the file",
         R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":true},{"IsLocked":true},{"IsLocked":true}]})",
         {false, true, true},
         0,
         Warning,
         "closes the first entry, which is always open; it stays open"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's Load wrote into these flags, so the starting state has to be
        // restored.
        locked = {false, true, true};
        // A copy left by an earlier unparseable case would fail the existence check of a later
        // Warning case. Removing a file that is not there is no error.
        fs::remove(dataDir / "Saves" / (kFile + ".corrupt"));
        WriteSaveFile(c.text);
        const bool corruptCopy = c.problem == Error;
        const dw::LogLevel level = corruptCopy ? dw::LogLevel::Error : dw::LogLevel::Warning;
        if (corruptCopy)
            ExpectError(c.says);
        // The log runs on through the cases, so counts are taken before the read and compared as
        // differences.
        const int warningsBefore = log->Count(dw::LogLevel::Warning, "#Tegrin " + kFile);
        const int saidBefore = log->Count(level, c.says);

        LevelsMetaDataWrapper record;
        // True says that a file was there, not that it was usable: even an empty or unparseable
        // one gives true.
        EXPECT_TRUE(merge.Load(kFile, record, 3, flagOf));
        // Entries are judged one by one: in "null entry" the file's false, null, false gives
        // {false, true, false}, so a damaged entry does not stop the ones after it.
        EXPECT_EQ(std::vector<bool>(locked.begin(), locked.end()), c.catalogue);
        EXPECT_EQ(Stored(record), c.catalogue);
        // The selection is judged apart from the list: with 3 entries the valid range is 0 to 2,
        // so 3 and -1 become 0, yet a list of the wrong kind still keeps selection 1.
        EXPECT_EQ(record.lastSelectedIndex, c.selection);
        // One line says what was wrong (the corrupt copy adds its own).
        EXPECT_EQ(log->Count(dw::LogLevel::Warning, "#Tegrin " + kFile) - warningsBefore,
                  corruptCopy ? 0 : 1);
        EXPECT_EQ(log->Count(level, c.says) - saidBefore, 1);
        EXPECT_EQ(fs::exists(dataDir / "Saves" / (kFile + ".corrupt")), corruptCopy);
        if (corruptCopy) {
            std::ifstream in(dataDir / "Saves" / (kFile + ".corrupt"), std::ios::binary);
            // For the empty file this comparison would also pass with no copy at all; the
            // existence check above covers that.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        }
        EXPECT_EQ(ReadSaveFile(), c.text);  // a read never writes

        // The next save writes the catalogue's shape, and reading it back is quiet.
        const int warningsBeforeSave = log->Count(dw::LogLevel::Warning, "#Tegrin");
        EXPECT_TRUE(merge.Save(kFile, record, 3, flagOf));
        // Built by hand without spaces, because the file is compared byte for byte. The five-entry
        // "long list" case comes out with three entries and selection 2.
        std::string expected =
            "{\"lastSelectedIndex\":" + std::to_string(c.selection) + ",\"levelMetaDatas\":[";
        for (size_t i = 0; i < c.catalogue.size(); ++i)
            expected +=
                std::string(i ? "," : "") + "{\"IsLocked\":" + (c.catalogue[i] ? "true" : "false") + "}";
        EXPECT_EQ(ReadSaveFile(), expected + "]}");
        EXPECT_EQ(log->Count(dw::LogLevel::Warning, "#Tegrin"), warningsBeforeSave);
        EXPECT_EQ(Stored(record), c.catalogue);
    }
}

TEST_F(CatalogueProgressMergeTest, WithoutAFileTheRecordMirrorsTheCatalogueAndNothingIsWritten) {
    locked = {false, true, false, true};
    // Nine entries and selection 5 are stale on purpose: Load has to cut the list to 4 and reset
    // the selection even though it finds no file.
    LevelsMetaDataWrapper record(9);
    record.lastSelectedIndex = 5;
    EXPECT_FALSE(merge.Load(kFile, record, 4, flagOf));
    EXPECT_EQ(Stored(record), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(record.lastSelectedIndex, 0);
    EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(CatalogueProgressMergeTest, SaveWritesTheCatalogueAndReadsItBack) {
    locked = {false, false, true};
    LevelsMetaDataWrapper record;
    merge.Load(kFile, record, 3, flagOf);
    record.lastSelectedIndex = 1;
    // Changed in the catalogue but not in the record, so the third false in the file shows that
    // Save reads the live flags.
    locked[2] = false;
    EXPECT_TRUE(merge.Save(kFile, record, 3, flagOf));
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":false}]})");

    // A catalogue that shrank between versions: a lower selection survives, the rest is dropped.
    locked = {true, true};
    LevelsMetaDataWrapper shrunk;
    // Both live flags start as true, so the false values can only come from the file. Selection 1
    // is still below the new count of 2 and stays.
    EXPECT_TRUE(merge.Load(kFile, shrunk, 2, flagOf));
    EXPECT_EQ(shrunk.lastSelectedIndex, 1);
    EXPECT_EQ(std::vector<bool>(locked.begin(), locked.end()), (std::vector<bool>{false, false}));
}

// A failed write must not read an older file back over this session's progress.
TEST_F(CatalogueProgressMergeTest, AFailedWriteKeepsTheProgressInMemory) {
    struct Case {
        std::string name;
        bool olderFile;  // a file from an earlier save is there
    };
    const Case cases[] = {{"no save folder", false}, {"the file system refuses the write", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, so the Load below finds no file left by the previous case.
        fs::remove_all(dataDir / "Saves");
        SaveSystem::Init();
        locked = {false, true, true};
        LevelsMetaDataWrapper record;
        merge.Load(kFile, record, 3, flagOf);
        if (c.olderFile) {
            ASSERT_TRUE(merge.Save(kFile, record, 3, flagOf));
            // The temporary file vanishes before it replaces the real one.
            SaveSystem::beforeReplaceForTesting = [](const std::string& temporary) { fs::remove(temporary); };
        } else {
            fs::remove_all(dataDir / "Saves");
        }
        const std::string before = c.olderFile ? ReadSaveFile() : "";
        if (c.olderFile)
            ExpectError("#Tegrin Cannot replace");
        // Progress that the older file lacks: it holds {false, true, true} with selection 0.
        locked[1] = false;
        record.lastSelectedIndex = 1;
        // Starts as the opposite of the expected answer, so the check passes only if Save really
        // sets it.
        bool found = !c.olderFile;
        EXPECT_FALSE(merge.Save(kFile, record, 3, flagOf, &found));
        // The hook is static and would make later saves fail too, so it is cleared before the
        // checks.
        SaveSystem::beforeReplaceForTesting = nullptr;
        EXPECT_EQ(found, c.olderFile);
        EXPECT_EQ(record.lastSelectedIndex, 1);
        // A read-back of the older file would show true for the second entry here.
        EXPECT_EQ(Stored(record), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(std::vector<bool>(locked.begin(), locked.end()), (std::vector<bool>{false, false, true}));
        EXPECT_TRUE(log->Contains(dw::LogLevel::Warning, "#Tegrin " + kFile + " was not written"));
        if (c.olderFile) {
            EXPECT_EQ(ReadSaveFile(), before);
        }
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
