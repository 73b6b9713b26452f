#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

/// A headless engine, whose audio module therefore plays through the null back end.
class AudioFixture : public EngineFixture {
protected:
    AudioSystem& audio() { return *AudioSystem::Current(); }
    NullAudioBackend& recorder() {
        NullAudioBackend* null = audio().nullBackend();
        EXPECT_NE(null, nullptr) << "the null back end is not in use";
        return *null;
    }
    /// A quiet tone clip of `seconds`, named `name`.
    static std::unique_ptr<AudioClip> Tone(const std::string& name, float seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kFrequency), 0.25f);
        auto clip = AudioClip::FromMono(samples);
        clip->SetName(name);
        return clip;
    }
};

/// A streamed clip holding `clip`'s left channel, written to `path` after a few bytes of header.
inline std::unique_ptr<AudioClip> StreamedTwin(const AudioClip& clip, const std::filesystem::path& path) {
    constexpr int kHeader = 7;  // an odd offset, as a cache file's description may leave
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(kHeader, 'h');
    for (int f = 0; f < clip.frames(); ++f)
        out.write(reinterpret_cast<const char*>(&clip.samples()[static_cast<size_t>(f) * 2]),
                  sizeof(int16_t));
    out.close();
    std::string problem;
    auto streamed = AudioClip::StreamMono(path.string(), kHeader, clip.frames(), problem);
    EXPECT_NE(streamed, nullptr) << problem;
    return streamed;
}

}  // namespace dw::test
