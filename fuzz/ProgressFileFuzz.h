#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "fuzz/FuzzSupport.h"
#include "game/generic/CatalogueProgressMerge.h"

namespace dw::fuzz {

/// Feeds any bytes to a progress file merge (records with the entry list `list`) as the file
/// `fileName` of a catalogue whose entries start with `catalogue` flags (`openFlag` marks an open
/// one), then saves and reads it back.
template <class Record, class Entry>
void FuzzProgressFile(const uint8_t* data, size_t size, const std::string& fileName,
                      const Velmora::Dentwork::Generic::CatalogueProgressMerge<Record, Entry>& merge,
                      std::vector<Entry> Record::*list, const std::vector<bool>& catalogue, bool openFlag) {
    const std::string input = Text(data, size);
    auto engine = MakeEngine(ScratchRoot() / "content");
    const std::filesystem::path saves = ScratchRoot() / "data" / "Saves";
    WriteFile(saves / fileName, input);

    std::deque<bool> flags(catalogue.begin(), catalogue.end());
    auto flagOf = [&flags](int i) -> bool& { return flags.at(static_cast<size_t>(i)); };
    const int count = static_cast<int>(catalogue.size());
    Record record;
    Check(merge.Load(fileName, record, count, flagOf), "a written file was not found");
    Check((record.*list).size() == catalogue.size(),
          "the record does not have one entry per catalogue entry");
    Check(record.lastSelectedIndex >= 0 && record.lastSelectedIndex < count,
          "selection outside the catalogue");
    Check(flags[0] == openFlag || catalogue[0] != openFlag, "the first entry was closed");
    if (std::filesystem::exists(saves / (fileName + ".corrupt")))
        Check(ReadFile(saves / (fileName + ".corrupt")) == input, "the .corrupt copy differs from the file");
    Check(ReadFile(saves / fileName) == input, "reading changed the file");

    // Saving writes the catalogue's shape; reading it back changes nothing.
    const std::deque<bool> before = flags;
    Check(merge.Save(fileName, record, count, flagOf), "the save failed");
    Check(flags == before, "the save changed the catalogue");
    Check(ReadFile(saves / fileName) == JsonUtility::ToJson(record), "the saved file is not the record");
}

}  // namespace dw::fuzz
