/*
 * Ties the enabled flag and routines to the engine: routines start with this behaviour as their
 * owner, and the destructor stops them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace dw {

Behaviour::~Behaviour() {
    if (Engine::Exists())
        Engine::Current().StopRoutinesOf(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // While activation is suspended the flag changes but no hook runs from here.
    if (gameObject() && !(Engine::Exists() && Engine::Current().ActivationSuspended()))
        RefreshLiveState();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    Engine::Current().StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(this);
}

}  // namespace dw
