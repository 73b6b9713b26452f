#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace dw {

class Engine;
class NullAudioBackend;

/// The audio module: owns the back end every AudioSource plays through. A headless engine uses
/// the null back end; otherwise the mixer opens on the audio device and, when no device opens,
/// the null back end takes over with a warning. UseBackend switches explicitly (tests, tools).
class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio module of the running engine, or null.
    static AudioSystem* Current();

    /// Switches to `kind`, stopping every sound. Asking for the mixer when no device opens keeps
    /// (or moves to) the null back end with a warning and returns false.
    bool UseBackend(AudioBackendKind kind);
    /// The back end in use.
    AudioBackend& backend() { return *backend_; }
    /// The back end's kind.
    AudioBackendKind kind() const { return backend_->kind(); }
    /// The null back end's record when it is the one in use, else null.
    NullAudioBackend* nullBackend();

    /// Advances the null back end's clock by the frame's unscaled time.
    void BeginFrame() override;
    /// Stops every sound while the sources still exist.
    void Shutdown() override;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace dw
