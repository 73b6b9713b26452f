#include "engine/audio/AudioSystem.h"

#include <string>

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
    if (!engine.config().headless)
        UseBackend(AudioBackendKind::Mixer);
}

AudioSystem::~AudioSystem() {
    backend_.reset();
    if (currentAudio == this)
        currentAudio = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return currentAudio;
}

bool AudioSystem::UseBackend(AudioBackendKind kind) {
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
    if (!mixer) {
        Debug::LogWarning("Audio: " + problem + "; sounds go to the null back end");
        return false;
    }
    Debug::Log("Audio: mixer open on the \"" + mixer->driver() + "\" driver");
    backend_ = std::move(mixer);
    return true;
}

NullAudioBackend* AudioSystem::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::BeginFrame() {
    backend_->Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Shutdown() {
    backend_->StopAll();
}

}  // namespace dw
