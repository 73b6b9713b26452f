/*
 * Turns WAV and OGG files, or generated samples, into 44.1 kHz stereo 16-bit clips, and reads
 * frames back the same way whether they sit in memory or in an open file. Loading decodes first,
 * then runs one shared SDL conversion, and a failure there ends in a silent placeholder plus a
 * problem text. The in-memory factories all end in FromStereo, while StreamMono keeps a file
 * descriptor that ReadFrames reads from. The mixer chunk borrows the clip's buffer, so it has to
 * be freed before the buffer and the descriptor go.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/OggVorbisDecoder.h"

namespace dw {

namespace {

/// Converts PCM of any SDL format, rate and channel count to the clip format.
bool ConvertToClipFormat(const SDL_AudioSpec& spec, const uint8_t* data, size_t bytes,
                         std::vector<int16_t>& out, std::string& problem) {
    out.clear();
    // Empty input counts as success with no samples; LoadFile then reports it with a problem text
    // of its own.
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
    // Only whole frames count: a trailing partial frame is left out of both the conversion and the
    // expected length.
    const size_t frames = bytes / frameBytes;
    std::vector<uint8_t> padding;
    // The padding lasts a twentieth of a second, for example 1102 frames at 22050 Hz.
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
        // The stream counts bytes and the vector counts samples. Room is made for everything
        // available, then cut back to what was delivered, or to nothing on an error.
        out.resize(have + static_cast<size_t>(available) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(stream, out.data() + have, available);
        ok = got >= 0;
        out.resize(ok ? have + static_cast<size_t>(got) / sizeof(int16_t) : 0);
    }
    if (!ok)
        problem = std::string("cannot convert the samples (") + SDL_GetError() + ")";
    // Frames scale by the ratio of the two rates: 22050 frames at 22050 Hz become 44100 frames,
    // which is 88200 samples over two channels.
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
    // SDL allocated this buffer, so it is released whether or not the conversion worked; the
    // converted samples are in `out` by now.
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
    // The chunk goes first because freeing it halts the channels playing this clip; a streamed
    // clip could otherwise still be read after its file is closed.
    FreeChunk();
    if (streamFile_ >= 0)
        close(streamFile_);
}

std::unique_ptr<AudioClip> AudioClip::StreamMono(const std::string& path, uint64_t offset, int frames,
                                                 std::string& problem) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        problem = "cannot open " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat info {};
    // Checking the length up front lets a short file fail here instead of in the middle of
    // playback. A negative frame count is taken as zero; offset 44 with 1000 frames needs 44 +
    // 2000 = 2044 bytes.
    const uint64_t wanted = offset + static_cast<uint64_t>(std::max(frames, 0)) * sizeof(int16_t);
    if (fstat(file, &info) != 0 || static_cast<uint64_t>(info.st_size) < wanted) {
        problem = path + " is shorter than the sound it should hold";
        close(file);
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip());
    // The clip owns the descriptor from here on and closes it in its destructor; the length
    // failure above has to close it by hand.
    clip->streamFile_ = file;
    clip->streamOffset_ = offset;
    clip->streamFrames_ = std::max(frames, 0);
    return clip;
}

int AudioClip::ReadFrames(int first, int count, int16_t* out) const {
    // Limits the request to what is left: with 1000 frames, asking for 256 from frame 900 gives
    // 100. A start past the end, or a negative count, gives 0.
    count = std::clamp(frames() - first, 0, std::max(count, 0));
    if (first < 0 || count == 0)
        return 0;
    if (!isStreamed()) {
        std::copy_n(samples_.data() + static_cast<size_t>(first) * kChannels,
                    static_cast<size_t>(count) * kChannels, out);
        return count;
    }
    // The mono samples are read into the second half of `out` and spread from the front, so each
    // sample is copied before its place is written over.
    int16_t* mono = out + count;
    const size_t bytes = static_cast<size_t>(count) * sizeof(int16_t);
    const auto at = static_cast<off_t>(streamOffset_ + static_cast<uint64_t>(first) * sizeof(int16_t));
    size_t got = 0;
    while (got < bytes) {
        // pread takes an explicit position and leaves the file offset alone, so overlapping reads
        // of one clip don't disturb each other. It may deliver less than asked, hence the loop; at
        // the end of the file or on an error, the samples already read are still used.
        const ssize_t n = pread(streamFile_, reinterpret_cast<char*>(mono) + got, bytes - got,
                                at + static_cast<off_t>(got));
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    const int read = static_cast<int>(got / sizeof(int16_t));
    for (int i = 0; i < read; ++i) {
        int16_t s;
        std::memcpy(&s, mono + i, sizeof s);
        out[i * 2] = out[i * 2 + 1] = s;
    }
    return read;
}

std::unique_ptr<AudioClip> AudioClip::FromStereo(std::vector<int16_t> samples) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    // An odd sample count would leave the last frame without its right channel, so a zero
    // completes it.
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
    // Scaling by 32767 keeps both signs symmetric: 1 becomes 32767 and -1 becomes -32767. Clamping
    // comes first so that a loud sample can't wrap around in the narrowing cast.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::unique_ptr<AudioClip> AudioClip::SilentPlaceholder(float seconds) {
    // At least one frame is made even for zero or negative seconds, since AudioSource skips clips
    // without frames. The default 0.1 seconds gives 4410 frames.
    auto frames = static_cast<size_t>(std::max(1.0f, seconds * kFrequency));
    auto clip = FromStereo(std::vector<int16_t>(frames * kChannels, 0));
    clip->placeholder_ = true;
    return clip;
}

// A non-empty `problem` on entry skips loading altogether and is kept as the start of the final
// message. On success `problem` stays empty, which tells a real clip from a placeholder.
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
    constexpr int kBlock = 16384;
    std::vector<int16_t> block(static_cast<size_t>(kBlock) * kChannels);
    // Going through ReadFrames in blocks covers streamed clips too, without holding a whole piece
    // of music in memory. A short block means the end or a failed read, and the peak found so far
    // is returned.
    for (int first = 0; first < frames(); first += kBlock) {
        const int got = ReadFrames(first, kBlock, block.data());
        for (int i = 0; i < got * kChannels; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(block[static_cast<size_t>(i)])));
        if (got < kBlock)
            break;
    }
    return static_cast<float>(peak) / 32767.0f;
}

Mix_Chunk* AudioClip::MixerChunk(uint64_t mixerSession) {
    // The chunk is reused while the mixer session is the same. When SDL_mixer fails to make one,
    // the stored pointer is null, so the next call tries again.
    if (chunk_ && chunkSession_ == mixerSession)
        return chunk_;
    FreeChunk();
    // The chunk only points at our samples (or a streamed clip's silence), which live as long as the
    // clip; freeing it halts the channels still playing it.
    std::vector<int16_t>& played = isStreamed() ? streamSilence_ : samples_;
    if (isStreamed())
        streamSilence_.assign(1024 * kChannels, 0);
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(played.data()),
                               static_cast<Uint32>(played.size() * sizeof(int16_t)));
    chunkSession_ = mixerSession;
    return chunk_;
}

void AudioClip::FreeChunk() {
    if (chunk_)
        Mix_FreeChunk(chunk_);  // also halts any channel still playing it
    // Clearing the pointer makes a second call harmless and keeps the destructor from freeing the
    // chunk twice.
    chunk_ = nullptr;
}

}  // namespace dw
