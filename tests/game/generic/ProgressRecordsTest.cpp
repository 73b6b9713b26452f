#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"

namespace Velmora::Dentwork {
namespace {

// The lines of one progress file: with no entry, with two new entries, and the documented
// three-entry file (the first two opened or bought, the second chosen last).
struct FileLines {
    const char* file;
    const char* empty;
    const char* twoNew;
    const char* documented;
};

// A progress file's root record: its entry list, the flag each entry stores, and its lines.
template <class R, class E, std::vector<E> R::*List, bool E::*Flag, const FileLines& Lines>
struct RecordKind {
    using Record = R;
    static constexpr const FileLines& kLines = Lines;
    static std::vector<bool> Flags(const Record& record) {
        std::vector<bool> flags;
        for (const E& entry : record.*List)
            flags.push_back(entry.*Flag);
        return flags;
    }
    static void SetFlag(Record& record, size_t index, bool value) { (record.*List)[index].*Flag = value; }
};

// A new level is locked, a new vehicle not bought.
constexpr FileLines kLevelsLines = {
    "Dentwork_LevelsData.dat", R"({"lastSelectedIndex":0,"levelMetaDatas":[]})",
    R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":true},{"IsLocked":true}]})",
    R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true}]})"};
constexpr FileLines kVehiclesLines = {
    "Dentwork_VehicleData.dat", R"({"lastSelectedIndex":0,"vehicleMetaDatas":[]})",
    R"({"lastSelectedIndex":0,"vehicleMetaDatas":[{"IsBought":false},{"IsBought":false}]})",
    R"({"lastSelectedIndex":1,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":true},{"IsBought":false}]})"};

struct LevelsRecord : RecordKind<Levels::Core::LevelsMetaDataWrapper, Levels::Core::LevelMetaData,
                                 &Levels::Core::LevelsMetaDataWrapper::levelMetaDatas,
                                 &Levels::Core::LevelMetaData::IsLocked, kLevelsLines> {};
struct VehiclesRecord : RecordKind<Vehicles::Core::VehiclesMetaDataWrapper, Vehicles::Core::VehicleMetaData,
                                   &Vehicles::Core::VehiclesMetaDataWrapper::vehicleMetaDatas,
                                   &Vehicles::Core::VehicleMetaData::IsBought, kVehiclesLines> {};

template <class Traits>
class ProgressRecords : public ::testing::Test {};

using RecordKinds = ::testing::Types<LevelsRecord, VehiclesRecord>;
TYPED_TEST_SUITE(ProgressRecords, RecordKinds);

TYPED_TEST(ProgressRecords, NewRecordHasOneFreshEntryPerCatalogueEntry) {
    using Record = typename TypeParam::Record;
    struct Case {
        int count;
        std::string file;
    };
    const Case cases[] = {
        {0, TypeParam::kLines.empty},
        {2, TypeParam::kLines.twoNew},
        {-3, TypeParam::kLines.empty},  // a bad count builds an empty list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Record record(c.count);
        EXPECT_EQ(dw::JsonUtility::ToJson(record), c.file);
    }
}

TYPED_TEST(ProgressRecords, ProgressFileReadsAndWritesTheDocumentedLine) {
    using Record = typename TypeParam::Record;
    const std::string file = TypeParam::kLines.documented;
    Record written(3);
    written.lastSelectedIndex = 1;
    const std::vector<bool> flags = TypeParam::Flags(Record(3));
    for (size_t i = 0; i < 2; ++i)
        TypeParam::SetFlag(written, i, !flags[i]);  // the first two entries are opened or bought
    EXPECT_EQ(dw::JsonUtility::ToJson(written), file);

    Record read;
    ASSERT_TRUE(dw::JsonUtility::FromJsonOverwrite(file, read, TypeParam::kLines.file));
    EXPECT_EQ(read.lastSelectedIndex, 1);
    EXPECT_EQ(TypeParam::Flags(read), TypeParam::Flags(written));
}

}  // namespace
}  // namespace Velmora::Dentwork
