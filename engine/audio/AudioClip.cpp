#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/OggVorbisDecoder.h"

namespace dw {

namespace {

/// Converts PCM of any SDL format, rate and channel count to the clip format.
bool ConvertToClipFormat(const SDL_AudioSpec& spec, const uint8_t* data, size_t bytes,
                         std::vector<int16_t>& out, std::string& problem) {
    out.clear();
    if (bytes == 0)
        return true;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                                 AudioClip::kChannels, AudioClip::kFrequency);
    if (!stream) {
        problem = std::string("unsupported sample format (") + SDL_GetError() + ")";
        return false;
    }
    // The resampler holds back the last few milliseconds even when flushed: feed a little more
    // (the last frame repeated) and cut the result to the length the input has.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const size_t frames = bytes / frameBytes;
    std::vector<uint8_t> padding;
    for (int i = 0; i < spec.freq / 20 && frames > 0; ++i)
        padding.insert(padding.end(), data + (frames - 1) * frameBytes, data + frames * frameBytes);
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(frames * frameBytes)) == 0 &&
              SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    while (ok) {
        int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0)
            break;
        size_t have = out.size();
        out.resize(have + static_cast<size_t>(available) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(stream, out.data() + have, available);
        ok = got >= 0;
        out.resize(ok ? have + static_cast<size_t>(got) / sizeof(int16_t) : 0);
    }
    if (!ok)
        problem = std::string("cannot convert the samples (") + SDL_GetError() + ")";
    const auto wanted =
        static_cast<size_t>(std::llround(static_cast<double>(frames) * AudioClip::kFrequency / spec.freq)) *
        AudioClip::kChannels;
    if (ok && out.size() > wanted)
        out.resize(wanted);
    SDL_FreeAudioStream(stream);
    return ok;
}

bool LoadWav(const std::string& path, std::vector<int16_t>& out, std::string& problem) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        problem = std::string("unreadable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    bool ok = ConvertToClipFormat(spec, buffer, length, out, problem);
    SDL_FreeWAV(buffer);
    return ok;
}

bool LoadOgg(const std::string& path, std::vector<int16_t>& out, std::string& problem) {
    DecodedPcm pcm;
    if (!DecodeOggVorbisFile(path, pcm, problem))
        return false;
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(pcm.channels);
    spec.freq = pcm.frequency;
    return ConvertToClipFormat(spec, reinterpret_cast<const uint8_t*>(pcm.samples.data()),
                               pcm.samples.size() * sizeof(int16_t), out, problem);
}

}  // namespace

AudioClip::~AudioClip() {
    FreeChunk();
}

std::unique_ptr<AudioClip> AudioClip::FromStereo(std::vector<int16_t> samples) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    if (samples.size() % kChannels)
        samples.push_back(0);
    clip->samples_ = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromMono(const std::vector<float>& samples) {
    const std::vector<int16_t> pcm = ToPcm16(samples);
    return FromMono(pcm.data(), pcm.size());
}

std::unique_ptr<AudioClip> AudioClip::FromMono(const int16_t* samples, size_t count) {
    std::vector<int16_t> stereo(count * kChannels);
    for (size_t i = 0; i < count; ++i)
        stereo[i * 2] = stereo[i * 2 + 1] = samples[i];
    return FromStereo(std::move(stereo));
}

std::vector<int16_t> AudioClip::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::unique_ptr<AudioClip> AudioClip::SilentPlaceholder(float seconds) {
    auto frames = static_cast<size_t>(std::max(1.0f, seconds * kFrequency));
    auto clip = FromStereo(std::vector<int16_t>(frames * kChannels, 0));
    clip->placeholder_ = true;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, std::string& problem) {
    std::vector<int16_t> samples;
    std::string extension = std::filesystem::path(fullPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool ok = false;
    if (!problem.empty()) {
        // The caller already knows the file is missing and only wants the placeholder.
    } else if (!std::filesystem::is_regular_file(fullPath)) {
        problem = "missing file";
    } else if (extension == ".wav") {
        ok = LoadWav(fullPath, samples, problem);
    } else if (extension == ".ogg") {
        ok = LoadOgg(fullPath, samples, problem);
    } else {
        problem = "not a WAV or OGG file";
    }
    if (ok && samples.empty()) {
        problem = "the file holds no samples";
        ok = false;
    }
    if (!ok) {
        problem += "; a silent clip stands in for it";
        return SilentPlaceholder();
    }
    return FromStereo(std::move(samples));
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples_)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

Mix_Chunk* AudioClip::MixerChunk(uint64_t mixerSession) {
    if (chunk_ && chunkSession_ == mixerSession)
        return chunk_;
    FreeChunk();
    // The chunk only points at our samples, which live as long as the clip.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_.data()),
                               static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
    chunkSession_ = mixerSession;
    return chunk_;
}

void AudioClip::FreeChunk() {
    if (chunk_)
        Mix_FreeChunk(chunk_);  // also halts any channel still playing it
    chunk_ = nullptr;
}

}  // namespace dw
