#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"

namespace Velmora::Dentwork {
namespace {

// A progress file's root record: its entry list and the flag each entry stores.
template <class R, class E, std::vector<E> R::*List, bool E::*Flag>
struct RecordKind {
    using Record = R;
    static std::vector<bool> Flags(const Record& record) {
        std::vector<bool> flags;
        for (const E& entry : record.*List)
            flags.push_back(entry.*Flag);
        return flags;
    }
    static void SetFlag(Record& record, size_t index, bool value) { (record.*List)[index].*Flag = value; }
};

struct LevelsRecord : RecordKind<Levels::Core::LevelsMetaDataWrapper, Levels::Core::LevelMetaData,
                                 &Levels::Core::LevelsMetaDataWrapper::levelMetaDatas,
                                 &Levels::Core::LevelMetaData::IsLocked> {
    static constexpr const char* kFile = "Dentwork_LevelsData.dat";
    static constexpr const char* kEmpty = R"({"lastSelectedIndex":0,"levelMetaDatas":[]})";
    // A new record: every level locked.
    static constexpr const char* kTwoNew =
        R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":true},{"IsLocked":true}]})";
    // The documented three-level file: the first two open, the second started last.
    static constexpr const char* kDocumented =
        R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true}]})";
};

struct VehiclesRecord : RecordKind<Vehicles::Core::VehiclesMetaDataWrapper, Vehicles::Core::VehicleMetaData,
                                   &Vehicles::Core::VehiclesMetaDataWrapper::vehicleMetaDatas,
                                   &Vehicles::Core::VehicleMetaData::IsBought> {
    static constexpr const char* kFile = "Dentwork_VehicleData.dat";
    static constexpr const char* kEmpty = R"({"lastSelectedIndex":0,"vehicleMetaDatas":[]})";
    // A new record: no vehicle bought.
    static constexpr const char* kTwoNew =
        R"({"lastSelectedIndex":0,"vehicleMetaDatas":[{"IsBought":false},{"IsBought":false}]})";
    // The documented three-vehicle file: the first two owned, the second chosen last.
    static constexpr const char* kDocumented =
        R"({"lastSelectedIndex":1,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":true},{"IsBought":false}]})";
};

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
        {0, TypeParam::kEmpty},
        {2, TypeParam::kTwoNew},
        {-3, TypeParam::kEmpty},  // a bad count builds an empty list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Record record(c.count);
        EXPECT_EQ(dw::JsonUtility::ToJson(record), c.file);
    }
}

TYPED_TEST(ProgressRecords, ProgressFileReadsAndWritesTheDocumentedLine) {
    using Record = typename TypeParam::Record;
    const std::string file = TypeParam::kDocumented;
    Record written(3);
    written.lastSelectedIndex = 1;
    const std::vector<bool> flags = TypeParam::Flags(Record(3));
    for (size_t i = 0; i < 2; ++i)
        TypeParam::SetFlag(written, i, !flags[i]);  // the first two entries are opened or bought
    EXPECT_EQ(dw::JsonUtility::ToJson(written), file);

    Record read;
    ASSERT_TRUE(dw::JsonUtility::FromJsonOverwrite(file, read, TypeParam::kFile));
    EXPECT_EQ(read.lastSelectedIndex, 1);
    EXPECT_EQ(TypeParam::Flags(read), TypeParam::Flags(written));
}

}  // namespace
}  // namespace Velmora::Dentwork
