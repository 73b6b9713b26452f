// Feeds any bytes to the level progress merge as "Dentwork_LevelsData.dat" of four levels.
#include "fuzz/ProgressFileFuzz.h"
#include "game/levels/LevelsMetaDataWrapper.h"

using Velmora::Dentwork::Levels::Core::LevelMetaData;
using Velmora::Dentwork::Levels::Core::LevelsMetaDataWrapper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and reused for all inputs, as it holds only member pointers and a flag.
    static const Velmora::Dentwork::Generic::CatalogueProgressMerge<LevelsMetaDataWrapper, LevelMetaData>
        merge{&LevelsMetaDataWrapper::levelMetaDatas, &LevelMetaData::IsLocked, false};
    // The flag is IsLocked, so false means open: level 0 starts open and the other three locked.
    dw::fuzz::FuzzProgressFile(data, size, "Dentwork_LevelsData.dat", merge,
                               &LevelsMetaDataWrapper::levelMetaDatas, {false, true, true, true}, false);
    return 0;
}
