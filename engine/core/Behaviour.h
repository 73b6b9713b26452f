#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace dw {

/// A component that can be enabled and disabled and can run timed routines.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool IsBehaviour() const override { return true; }
    bool IsEnabledSelf() const override { return enabled_; }
    /// Whether the behaviour wants to run; it runs when also active in the hierarchy.
    bool enabled() const { return enabled_; }
    /// Enables or disables the behaviour (OnEnable / OnDisable follow when active).
    void SetEnabled(bool enabled);
    /// Enabled and active in the hierarchy.
    bool IsActiveAndEnabled() const { return isLive(); }

    /// Starts a routine on this behaviour: it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine started on this behaviour.
    void StopRoutine(RoutineId id);
    /// Stops every routine started on this behaviour.
    void StopAllRoutines();

private:
    friend GameObject* CloneTree(GameObject&, Transform*, struct RemapContext&);
    bool enabled_ = true;
};

}  // namespace dw
