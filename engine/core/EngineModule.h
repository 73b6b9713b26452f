#pragma once

namespace dw {

class Engine;

/// A subsystem the frame function calls at its fixed places (input, physics, tweens, rendering …).
/// Modules are made by factories registered before the engine starts; see Engine::RegisterModule.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Frame step 1: read platform events and input state.
    virtual void BeginFrame() {}
    /// Inside each fixed step, after FixedUpdate and fixed-step routines: step the simulation and
    /// deliver its callbacks.
    virtual void FixedStep() {}
    /// After Update and routines: tweens and delayed calls.
    virtual void AfterUpdate() {}
    /// After LateUpdate: draw the frame.
    virtual void Render() {}
    /// After end-of-frame destruction.
    virtual void EndFrame() {}
    /// Before the engine shuts down, while every object still exists.
    virtual void Shutdown() {}
};

}  // namespace dw
