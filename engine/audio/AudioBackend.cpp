/*
 * Hands out sound handles that stay unique across back ends, and recognises one as current only
 * while its channel's last recorded serial still matches it.
 */
#include "engine/audio/AudioBackend.h"

namespace dw {

uint64_t AudioBackend::NextSerial() {
    static uint64_t last = 0;
    return ++last;
}

VoiceId AudioBackend::Assign(int channel) {
    VoiceId voice{channel, NextSerial()};
    serials_[static_cast<size_t>(channel)] = voice.serial;
    return voice;
}

bool AudioBackend::Current(VoiceId voice) const {
    return voice.valid() && voice.channel >= 0 && voice.channel < kChannels &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

}  // namespace dw
