#pragma once

namespace dw {

/// The boost store of a vehicle: an amount from 0 to 100 that drains while boosting and refills
/// once boosting has stopped for a while. Plain state, stepped by the controller.
struct BoostTank {
    /// Whether this vehicle has boost at all (content).
    bool enabled = true;
    /// Amount drained per second of boosting (content).
    float useRate = 25.0f;
    /// Amount regained per second once refilling (content).
    float regenerationRate = 10.0f;
    /// Seconds without boosting before refilling starts (content).
    float regenerationDelay = 2.0f;

    /// The current amount, 0 to 100.
    float amount = 100.0f;
    /// Seconds since boosting last stopped, held at regenerationDelay once refilling.
    float regenerationTime = 0.0f;

    /// Advances by `seconds` with the boost button `wanted` or not; true when boost acts now.
    bool Step(float seconds, bool wanted);
    /// Back to full, refilling straight away.
    void Refill();

    template <class V>
    void Reflect(V& v) {
        v("enabled", enabled);
        v("useRate", useRate);
        v("regenerationRate", regenerationRate);
        v("regenerationDelay", regenerationDelay);
        v("amount", amount);
    }
};

}  // namespace dw
