#include "engine/audio/OggVorbisDecoder.h"

#include <cstdlib>

// stb_vorbis carries its implementation in the header; this is its only translation unit.
#include <stb_vorbis.h>

namespace dw {

bool DecodeOggVorbisFile(const std::string& fullPath, DecodedPcm& out, std::string& problem) {
    int channels = 0, frequency = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(fullPath.c_str(), &channels, &frequency, &data);
    if (frames < 0 || !data || channels <= 0) {
        std::free(data);
        problem = "unreadable OGG Vorbis file";
        return false;
    }
    out.channels = channels;
    out.frequency = frequency;
    out.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(data);
    return true;
}

}  // namespace dw
