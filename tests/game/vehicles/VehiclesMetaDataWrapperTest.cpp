/*
 * Checks the progress record by itself, without a showroom or a file on disk. A record is built
 * for a number of vehicles and turned into JSON text, and the same text is read back into another
 * record, so the two directions are held to one exact line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

// Flattens the entries to plain flags in list order, so a whole record compares in one
// expectation, its length included.
std::vector<bool> PurchaseStates(const VehiclesMetaDataWrapper& record) {
    std::vector<bool> bought;
    for (const VehicleMetaData& entry : record.vehicleMetaDatas)
        bought.push_back(entry.IsBought);
    return bought;
}

TEST(VehiclesMetaDataWrapper, NewRecordHasOneUnboughtEntryPerVehicle) {
    struct Case {
        int maxVehicles;
        std::string file;
    };
    const Case cases[] = {
        {0, R"({"lastSelectedIndex":0,"vehicleMetaDatas":[]})"},
        {2, R"({"lastSelectedIndex":0,"vehicleMetaDatas":[{"IsBought":false},{"IsBought":false}]})"},
        {-1, R"({"lastSelectedIndex":0,"vehicleMetaDatas":[]})"},  // a bad count builds an empty list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxVehicles);
        VehiclesMetaDataWrapper record(c.maxVehicles);
        // Comparing the whole text pins the key names, their order and the absence of spaces as
        // well as the values; a count of 2 must give exactly two false entries.
        EXPECT_EQ(dw::JsonUtility::ToJson(record), c.file);
    }
}

// The documented three-vehicle file: the first two owned, the second chosen last.
TEST(VehiclesMetaDataWrapper, ProgressFileReadsAndWritesTheDocumentedLine) {
    const std::string file =
        R"({"lastSelectedIndex":1,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":true},{"IsBought":false}]})";
    // The third entry is left untouched, so its false in the text comes from the constructor.
    VehiclesMetaDataWrapper written(3);
    written.lastSelectedIndex = 1;
    written.vehicleMetaDatas[0].IsBought = true;
    written.vehicleMetaDatas[1].IsBought = true;
    EXPECT_EQ(dw::JsonUtility::ToJson(written), file);

    // Reading starts from a separate record, so nothing set on the written one can make these
    // checks pass.
    VehiclesMetaDataWrapper read;
    ASSERT_TRUE(dw::JsonUtility::FromJsonOverwrite(file, read, "Dentwork_VehicleData.dat"));
    EXPECT_EQ(read.lastSelectedIndex, 1);
    EXPECT_EQ(PurchaseStates(read), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
