/*
 * Keeps a boost amount that drains while boost acts, waits out a delay and then refills.
 */
#include "engine/vehiclekit/BoostTank.h"

#include <algorithm>

namespace dw {

bool BoostTank::Step(float seconds, bool wanted) {
    amount = std::clamp(amount, 0.0f, 100.0f);
    // A step without length reports whether boost would act but neither drains, refills nor moves
    // the timer.
    if (seconds <= 0.0f)
        return enabled && wanted && amount > 0.0f;
    if (enabled && wanted && amount > 0.0f) {
        amount = std::max(0.0f, amount - useRate * seconds);
        regenerationTime = 0.0f;
        return true;
    }
    if (regenerationTime < regenerationDelay) {
        // Only the part of this step past the delay refills.
        const float waited = regenerationTime + seconds;
        regenerationTime = std::min(waited, regenerationDelay);
        // With a delay of 2 s, 1.9 s waited and a step of 0.2 s, 0.1 s is left to refill.
        seconds = std::max(0.0f, waited - regenerationDelay);
    }
    amount = std::min(100.0f, amount + regenerationRate * seconds);
    return false;
}

void BoostTank::Refill() {
    amount = 100.0f;
    regenerationTime = regenerationDelay;
}

}  // namespace dw
