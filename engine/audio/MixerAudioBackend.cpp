#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace dw {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("the audio subsystem does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so clips can be handed over as they are.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) !=
        0) {
        problem = std::string("no audio device opens (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Each opening is a new session, so clips make fresh chunks for it.
    static uint64_t sessions = 0;
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(++sessions));
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioBackend::Start(AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = clip.MixerChunk(session_);
    if (!chunk)
        return {};
    // Set the volume before the sound starts so its first samples are already right.
    int channel = -1;
    for (int c = 0; c < kChannels; ++c) {
        if (!Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0)
        return {};
    Mix_Volume(channel, MixerVolume(volume));
    const bool resampled = clip.frames() > 0 && (loop || clip.isStreamed());
    if (resampled) {
        // Registered before the channel starts, so the effect reads from the first buffer on; the
        // mixer drops it when the channel halts or its chunk is freed.
        Mix_UnregisterAllEffects(channel);
        LoopResampler& r = resamplers_[static_cast<size_t>(channel)];
        r.Reset(clip, loop);
        if (Mix_RegisterEffect(channel, &MixerAudioBackend::Resample, nullptr, &r) == 0)
            return {};
    }
    if (loop) {
        if (Mix_PlayChannel(channel, chunk, -1) < 0)
            return {};
    } else if (clip.isStreamed()) {
        // A streamed clip's chunk is a short silence the effect fills: it repeats until the clip's
        // length has played.
        const auto ms = static_cast<int>(std::ceil(clip.length() * 1000.0f));
        if (Mix_PlayChannelTimed(channel, chunk, -1, ms) < 0)
            return {};
    } else if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        return {};
    }
    return Assign(channel);
}

void MixerAudioBackend::Resample(int channel, void* stream, int bytes, void* resampler) {
    (void)channel;
    const int frames = bytes / static_cast<int>(sizeof(int16_t) * AudioClip::kChannels);
    static_cast<LoopResampler*>(resampler)->Read(static_cast<int16_t*>(stream), frames);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (Current(voice))
        Mix_HaltChannel(voice.channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Current(voice))
        Mix_Volume(voice.channel, MixerVolume(volume));
}

void MixerAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Current(voice))
        resamplers_[static_cast<size_t>(voice.channel)].SetPitch(pitch);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    return Current(voice) && Mix_Playing(voice.channel);
}

int MixerAudioBackend::PlayingCount() const {
    return Mix_Playing(-1);
}

void MixerAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
}

}  // namespace dw
