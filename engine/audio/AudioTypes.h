#pragma once

namespace dw {

/// Registers the audio types (AudioSource), the clip loaders (".wav", ".ogg", "sound") and the
/// audio module.
void RegisterAudio();

}  // namespace dw
