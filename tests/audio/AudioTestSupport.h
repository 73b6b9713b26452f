#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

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

}  // namespace dw::test
