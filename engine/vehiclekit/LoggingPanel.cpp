/*
 * Batches hits: OnCollision only adds to counters, and Update, OnRepair or OnDestroy has LogHits
 * write the pending batch as one line and empty it.
 */
#include "engine/vehiclekit/LoggingPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace dw {

void LoggingPanel::OnCollision(const Collision&, float impulse) {
    ++hits;
    impulseTaken += impulse;
    ++unloggedHits_;
    unloggedImpulse_ += impulse;
    hitFrame_ = Time::frameCount();
}

void LoggingPanel::OnRepair() {
    ++repairs;
    if (unloggedHits_ > 0)
        LogHits();  // the hits came first
    Debug::Log("Panel " + gameObject()->name() + " repaired");
}

void LoggingPanel::Update() {
    // Each hit renews the frame stamp, so hits in consecutive frames can end up in the same line.
    if (unloggedHits_ > 0 && Time::frameCount() != hitFrame_)
        LogHits();
}

void LoggingPanel::OnDestroy() {
    // Hits still waiting for a later frame would otherwise go unlogged.
    if (unloggedHits_ > 0)
        LogHits();
}

void LoggingPanel::LogHits() {
    Debug::Log("Panel " + gameObject()->name() + " hit " + std::to_string(unloggedHits_) +
               (unloggedHits_ == 1 ? " time" : " times") + ", impulse " + std::to_string(unloggedImpulse_));
    unloggedHits_ = 0;
    unloggedImpulse_ = 0.0f;
}

}  // namespace dw
