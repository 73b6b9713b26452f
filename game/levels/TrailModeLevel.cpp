/*
 * Derives both trail predicates from trailsMode alone, so None and TrailTrack answer false to
 * each.
 */
#include "game/levels/TrailModeLevel.h"

namespace Velmora::Dentwork::Levels::Core {

bool TrailModeLevel::IsChallengeMode() const {
    return trailsMode == TrailsMode::Challenge;
}

bool TrailModeLevel::IsBonuseMode() const {
    return trailsMode == TrailsMode::Bonus;
}

}  // namespace Velmora::Dentwork::Levels::Core
