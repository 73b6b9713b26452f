/*
 * Checks the progress record by itself, without a manager or a file on disk: how it is built for a
 * number of levels and how it turns into JSON and back. The expected strings are complete, so they
 * fix field names, order and spacing of the saved line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/levels/LevelsMetaDataWrapper.h"

namespace Velmora::Dentwork::Levels::Core {
namespace {

// Reduces the record to its lock flags, so one comparison covers the number of entries as well as
// their order.
std::vector<bool> LockStates(const LevelsMetaDataWrapper& record) {
    std::vector<bool> locked;
    for (const LevelMetaData& entry : record.levelMetaDatas)
        locked.push_back(entry.IsLocked);
    return locked;
}

TEST(LevelsMetaDataWrapper, NewRecordHasOneLockedEntryPerLevel) {
    struct Case {
        int maxLevels;
        std::string file;
    };
    const Case cases[] = {
        {0, R"({"lastSelectedIndex":0,"levelMetaDatas":[]})"},
        {2, R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":true},{"IsLocked":true}]})"},
        {-3, R"({"lastSelectedIndex":0,"levelMetaDatas":[]})"},  // a bad count builds an empty list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevels);
        // A count of 2 gives two locked entries; 0 and -3 both give none, so a negative count must
        // not reach the list as a huge size.
        LevelsMetaDataWrapper record(c.maxLevels);
        EXPECT_EQ(dw::JsonUtility::ToJson(record), c.file);
    }
}

// The documented three-level file: the first two open, the second started last.
TEST(LevelsMetaDataWrapper, ProgressFileReadsAndWritesTheDocumentedLine) {
    const std::string file =
        R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true}]})";
    // New entries start locked, so only the two open levels are changed; the third keeps its lock
    // from the constructor.
    LevelsMetaDataWrapper written(3);
    written.lastSelectedIndex = 1;
    written.levelMetaDatas[0].IsLocked = false;
    written.levelMetaDatas[1].IsLocked = false;
    EXPECT_EQ(dw::JsonUtility::ToJson(written), file);

    // Starts without a level count, so the three entries found afterwards must come from the text.
    LevelsMetaDataWrapper read;
    ASSERT_TRUE(dw::JsonUtility::FromJsonOverwrite(file, read, "Dentwork_LevelsData.dat"));
    EXPECT_EQ(read.lastSelectedIndex, 1);
    EXPECT_EQ(LockStates(read), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Core
