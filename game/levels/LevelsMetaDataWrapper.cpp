/*
 * Builds a new progress record; the count is clamped before the cast because -1 would turn into a
 * huge size_t.
 */
#include "game/levels/LevelsMetaDataWrapper.h"

#include <algorithm>

namespace Velmora::Dentwork::Levels::Core {

LevelsMetaDataWrapper::LevelsMetaDataWrapper(int maxLevels)
    : levelMetaDatas(static_cast<size_t>(std::max(maxLevels, 0))) {}

}  // namespace Velmora::Dentwork::Levels::Core
