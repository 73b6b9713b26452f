/*
 * Writes progress files into the save folder, restarts the showroom on them and compares what
 * comes out with a table. Each row travels the same path: a first load sets up the scene, the
 * row's text replaces the file, a restart reads it, and a save writes it back. The log, the copy
 * of an unreadable file and the rewritten file are checked along with the purchase states and the
 * selection.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/vehicles/ShowRoomFixture.h"

namespace Velmora::Dentwork::Vehicles::test {
namespace {

using VehicleProgressFileTest = ShowRoomFixture;

// Binary mode keeps the bytes as stored, so no line-ending translation can hide a difference. A
// file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three vehicles, the first two owned, the second chosen last: the documented line, byte for byte.
TEST_F(VehicleProgressFileTest, ChoosingAVehicleWritesTheDocumentedLine) {
    LoadShowRoom({true, true, false});
    // Steps from vehicle 0 to vehicle 1, which is owned. The file is written by the next call, not
    // by this one.
    Vehicles()->ChangeVehicle(1);
    Vehicles()->SetLastSelectedVehicle();
    EXPECT_EQ(
        StoredFile(),
        R"({"lastSelectedIndex":1,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":true},{"IsBought":false}]})");
}

// Stored files of every shape against a catalogue of four (owned: 0 and 3). Each loads without
// failing, the catalogue and the selection come out as listed, odd files leave a "#Tegrin" line
// naming the file, unreadable ones a ".corrupt" copy, and the next save writes the file back in the
// catalogue's shape.
TEST_F(VehicleProgressFileTest, StoredFilesOfEveryShapeLoadAndSaveBackInShape) {
    // The purchase states and selection are those after the restart; logged and corrupt say
    // whether a log line and a copy of the file must appear.
    struct Case {
        const char* what;
        std::string stored;
        std::vector<bool> bought;
        int selected;
        bool logged;
        bool corrupt;
    };
    const std::string T = R"({"IsBought":true})", F = R"({"IsBought":false})";
    // Entries are matched by position, and a stored state wins over the catalogue's except for the
    // starter. With F, T stored, entry 0 stays owned, entry 1 is owned from the file, and entries
    // 2 and 3 take the catalogue's false and true. With six stored, the last two are ignored. A
    // selection outside 0 to 3 falls back to 0.
    const Case cases[] = {
        {"in shape",
         R"({"lastSelectedIndex":2,"vehicleMetaDatas":[)" + T + "," + T + "," + F + "," + F + "]}",
         {true, true, false, false},
         2,
         false,
         false},
        {"two entries short: the rest from the catalogue, the starter stays owned",
         R"({"lastSelectedIndex":1,"vehicleMetaDatas":[)" + F + "," + T + "]}",
         {true, true, false, true},
         1,
         true,
         false},
        {"no list at all", R"({"lastSelectedIndex":3})", {true, false, false, true}, 3, true, false},
        {"two surplus entries dropped",
         R"({"lastSelectedIndex":1,"vehicleMetaDatas":[)" + F + "," + T + "," + T + "," + F + "," + T + "," +
             T + "]}",
         {true, true, true, false},
         1,
         true,
         false},
        {"selection past the end",
         R"({"lastSelectedIndex":4,"vehicleMetaDatas":[)" + T + "," + T + "," + F + "," + F + "]}",
         {true, true, false, false},
         0,
         true,
         false},
        {"negative selection",
         R"({"lastSelectedIndex":-1,"vehicleMetaDatas":[)" + T + "," + T + "," + F + "," + F + "]}",
         {true, true, false, false},
         0,
         true,
         false},
        {"cut short",
         R"({"lastSelectedIndex":2,"vehicleMetaDatas":[{"IsBou)",
         {true, false, false, true},
         0,
         true,
         true},
        {"null starter entry: the catalogue's state",
         R"({"lastSelectedIndex":3,"vehicleMetaDatas":[null,)" + T + "," + F + "," + T + "]}",
         {true, true, false, true},
         3,
         true,
         false},
        {"damaged key: the catalogue's state",
         R"({"lastSelectedIndex":0,"vehicleMetaDatas":[)" + T + "," + T + R"(,{"IsBougth":true},)" + F + "]}",
         {true, true, false, false},
         0,
         true,
         false},
        {"empty", "", {true, false, false, true}, 0, true, true},
        {"not an object", "[true,true]", {true, false, false, true}, 0, true, true},
    };
    // Three rows hold text that cannot be read as a record, so this error is announced before the
    // loop reaches them.
    ExpectError(std::string("#Tegrin ") + kFileName + " cannot be parsed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadShowRoom({true, false, false, true});  // a fresh data folder is not needed: the file is replaced
        // The copy has the same name in each row. One left by the "cut short" row would make the
        // next row, which expects none, fail.
        std::remove((Generic::SaveSystem::SAVE_FOLDER() + kFileName + ".corrupt").c_str());
        StoreFile(c.stored);
        // Cleared after the setup load and before the restart, so that the lines counted below
        // come from reading this row's file.
        log->Clear();
        Restart();
        Manager::VehicleManager* vehicles = Vehicles();
        EXPECT_EQ(CatalogueBought(), c.bought);
        EXPECT_EQ(vehicles->GetSelectedVehicleIndex(), c.selected);
        EXPECT_EQ(vehicles->GetLastSelectedVehicleIndex(), c.selected);
        EXPECT_EQ(vehicles->GetSelectedVehicle(), vehicles->GetVehicle(c.selected));
        // Counts the entries that start with the tag and also name the file. The row fixes whether
        // there are such lines, not how many.
        int lines = 0;
        for (const auto& entry : log->entries())
            lines +=
                entry.message.rfind("#Tegrin ", 0) == 0 && entry.message.find(kFileName) != std::string::npos;
        EXPECT_EQ(lines > 0, c.logged);
        const std::string corruptPath = Generic::SaveSystem::SAVE_FOLDER() + kFileName + ".corrupt";
        // Existence is tested apart from the content, because in the "empty" row a missing copy
        // and a right one would both read as an empty string.
        EXPECT_EQ(std::ifstream(corruptPath).good(), c.corrupt);
        if (c.corrupt) {
            EXPECT_EQ(ReadWhole(corruptPath), c.stored);
        }

        vehicles->SaveData();
        std::string expected =
            R"({"lastSelectedIndex":)" + std::to_string(c.selected) + R"(,"vehicleMetaDatas":[)";
        // Rebuilds the line from the expected states, with a comma before each entry but the
        // first. It has four entries whether the stored list was short, long or absent.
        for (size_t i = 0; i < c.bought.size(); ++i)
            expected += (i ? "," : "") + (c.bought[i] ? T : F);
        EXPECT_EQ(StoredFile(), expected + "]}");
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::test
