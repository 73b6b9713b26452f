#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace dw {

namespace {
AudioSystem* currentAudio = nullptr;
}

AudioSystem::AudioSystem(Engine& engine) {
    currentAudio = this;
    backend_ = std::make_unique<NullAudioBackend>();
    if (engine.config().headless)
        return;
#ifdef __EMSCRIPTEN__
    // A page's audio belongs to its main thread (Web Audio), and a page may have no threads at all.
    UseBackend(AudioBackendKind::Mixer);
#else
    std::promise<DeviceOpening> promise;
    opening_ = promise.get_future();
    worker_ = std::thread([promise = std::move(promise)]() mutable {
        // The worker holds the audio subsystem itself while it opens the mixer, so that when no
        // device opens SDL stops its drivers and their threads here, when the worker lets go,
        // rather than on the main thread inside the mixer's failed opening.
        bool held = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        DeviceOpening opening;
        opening.mixer = MixerAudioBackend::Open(opening.problem);
        promise.set_value(std::move(opening));
        if (held)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL keeps a thread's error text in storage it frees only for threads it made itself.
        SDL_TLSCleanup();
    });
#endif
}

AudioSystem::~AudioSystem() {
    AwaitDevice();
    JoinWorker();  // before the mixer goes: both let go of SDL's audio subsystem
    backend_.reset();
    if (currentAudio == this)
        currentAudio = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return currentAudio;
}

void AudioSystem::AwaitDevice() {
    if (!opening_.valid())
        return;
    DeviceOpening opening = opening_.get();
    Adopt(std::move(opening.mixer), opening.problem);
}

bool AudioSystem::Adopt(std::unique_ptr<MixerAudioBackend> mixer, const std::string& problem) {
    if (!mixer) {
        Debug::LogWarning("Audio: " + problem + "; sounds go to the null back end");
        return false;
    }
    Debug::Log("Audio: mixer open on the \"" + mixer->driver() + "\" driver");
    backend_ = std::move(mixer);
    return true;
}

void AudioSystem::JoinWorker() {
    if (worker_.joinable())
        worker_.join();
}

bool AudioSystem::UseBackend(AudioBackendKind kind) {
    AwaitDevice();
    JoinWorker();
    backend_->StopAll();
    if (kind == AudioBackendKind::Null) {
        if (backend_->kind() != AudioBackendKind::Null)
            backend_ = std::make_unique<NullAudioBackend>();
        return true;
    }
    if (backend_->kind() == AudioBackendKind::Mixer)
        return true;
    std::string problem;
    auto mixer = MixerAudioBackend::Open(problem);
    return Adopt(std::move(mixer), problem);
}

NullAudioBackend* AudioSystem::nullBackend() {
    AwaitDevice();
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::BeginFrame() {
    AwaitDevice();
    backend_->Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Shutdown() {
    AwaitDevice();
    backend_->StopAll();
}

}  // namespace dw
