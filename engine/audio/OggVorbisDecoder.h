#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

/// Interleaved 16-bit samples as a decoder produced them.
struct DecodedPcm {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

/// Decodes a whole OGG Vorbis file (stb_vorbis). False with `problem` set when it cannot.
bool DecodeOggVorbisFile(const std::string& fullPath, DecodedPcm& out, std::string& problem);

}  // namespace dw
