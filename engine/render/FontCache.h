#pragma once

#include <span>
#include <string>

#include "engine/render/BakedFont.h"

namespace dw {

/// Baked fonts kept in the GeneratedCache, under a hash of the font file and the bake settings,
/// so a start reads the glyph table and atlas instead of baking them again.
class FontCache {
public:
    /// The bake of the font file `bytes` with `settings` (a text naming every bake setting); false
    /// when none is kept. A kept file that is not a whole bake is reported with a warning.
    static bool Read(std::span<const unsigned char> bytes, const std::string& settings, BakedFont& font);
    /// Keeps `font`, baked from `bytes` with `settings`.
    static void Write(std::span<const unsigned char> bytes, const std::string& settings,
                      const BakedFont& font);

private:
    /// The cache's description of a bake: the file's size and hash, and the settings.
    static std::string Describe(std::span<const unsigned char> bytes, const std::string& settings);
};

}  // namespace dw
