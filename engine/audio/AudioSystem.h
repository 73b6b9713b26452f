#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace dw {

class Engine;
class MixerAudioBackend;
class NullAudioBackend;

/// The audio module: owns the back end every AudioSource plays through. A headless engine uses
/// the null back end; otherwise the mixer opens on the audio device and, when no device opens,
/// the null back end takes over with a warning. UseBackend switches explicitly (tests, tools).
/// A windowed engine opens the device on a worker thread while the first scene loads (SDL's audio
/// drivers take a while to connect, and longer to give up and stop their device threads); the
/// module's first use waits for it.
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
    AudioBackend& backend() {
        AwaitDevice();
        return *backend_;
    }
    /// The back end's kind.
    AudioBackendKind kind() {
        AwaitDevice();
        return backend_->kind();
    }
    /// The null back end's record when it is the one in use, else null.
    NullAudioBackend* nullBackend();

    /// Advances the null back end's clock by the frame's unscaled time.
    void BeginFrame() override;
    /// Stops every sound while the sources still exist.
    void Shutdown() override;

private:
    // What the worker's opening of the device came to: the mixer, or why there is none.
    struct DeviceOpening {
        std::unique_ptr<MixerAudioBackend> mixer;
        std::string problem;
    };
    // Takes the worker's mixer, or moves on with the null back end, once the opening is done.
    void AwaitDevice();
    // Uses `mixer`, or keeps the back end with a warning of `problem` when there is none.
    bool Adopt(std::unique_ptr<MixerAudioBackend> mixer, const std::string& problem);
    // Waits for the worker to let go of SDL's audio subsystem.
    void JoinWorker();

    std::unique_ptr<AudioBackend> backend_;
    std::future<DeviceOpening> opening_;
    std::thread worker_;
};

}  // namespace dw
