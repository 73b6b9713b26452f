/*
 * Simulates playback with bookkeeping alone. Start claims the first free channel and logs the
 * sound, Advance moves the clock and counts down what remains, and the voice calls act only while
 * the voice is current and its clip alive. A channel whose clip is gone counts as silent at once,
 * but stays taken until Advance or StopAll clears its flag.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace dw {

VoiceId NullAudioBackend::Start(AudioClip& clip, float volume, bool loop) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.playing)
            continue;
        c.playing = true;
        c.length = clip.length();
        c.clip = Ref<AudioClip>(&clip);
        c.sound = {clip.name(), volume, loop, c.length, 1.0f};
        history_.push_back({clip.name(), volume, loop, clock_});
        return Assign(static_cast<int>(i));
    }
    return {};
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (!IsPlaying(voice))
        return;
    channels_[static_cast<size_t>(voice.channel)].playing = false;
    ++stopCount_;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (IsPlaying(voice))
        channels_[static_cast<size_t>(voice.channel)].sound.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (!IsPlaying(voice) || !std::isfinite(pitch))
        return;
    Active& sound = channels_[static_cast<size_t>(voice.channel)].sound;
    // Only loops take a pitch, matching the mixer back end, where a clip read once keeps rate 1.
    if (sound.loop)
        sound.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    if (!Current(voice))
        return false;
    const Channel& c = channels_[static_cast<size_t>(voice.channel)];
    return c.playing && c.clip;  // a destroyed clip silences its voices
}

int NullAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.playing && c.clip; }));
}

void NullAudioBackend::StopAll() {
    for (Channel& c : channels_) {
        if (c.playing)
            ++stopCount_;
        c.playing = false;
    }
}

void NullAudioBackend::Advance(double seconds) {
    clock_ += seconds;
    for (Channel& c : channels_) {
        if (!c.playing)
            continue;
        if (!c.clip) {
            c.playing = false;
            continue;
        }
        // What remains is measured in clip seconds, so pitch 2 uses up 2 s of clip per second of
        // clock.
        c.sound.remaining -= seconds * c.sound.pitch;
        // The small margin ends a sound when rounding leaves a sliver after many steps.
        if (c.sound.remaining > 1e-9)
            continue;
        // Overshoot carries into the next lap: a 2 s loop at -0.5 has 1.5 s left. The length check
        // avoids fmod by zero and ends an empty loop.
        if (c.sound.loop && c.length > 0)
            c.sound.remaining = c.length - std::fmod(-c.sound.remaining, c.length);
        else
            c.playing = false;
    }
}

std::vector<NullAudioBackend::Active> NullAudioBackend::active() const {
    std::vector<Active> result;
    for (const Channel& c : channels_) {
        if (c.playing && c.clip)
            result.push_back(c.sound);
    }
    return result;
}

}  // namespace dw
