#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Content the game makes at start-up (sprite pixels, synthesised sounds, baked fonts), kept in the data
/// folder's "Cache" folder under a hash of the description that made it: a later start reads the
/// bytes back instead of making them again, and a changed description misses and makes them anew.
/// Each file holds its whole description, so two descriptions sharing a hash never mix. The files
/// sit in a folder named after the running program's build (its size and time, or the stamp in
/// DENTWORK_BUILD_STAMP, which the web page sets to its build's hash), so a new build of the
/// generators never reads an old build's output; starting a new build removes the older builds'
/// folders. DENTWORK_CACHE_DIR, when set, names a folder to use instead of the data
/// folder's (the test runs share one), where nothing is removed.
class GeneratedCache {
public:
    /// Reads the bytes `description` made earlier as `kind` ("sprite", "sound16", "font"); false when there
    /// are none, or the file is not a whole one for this description.
    static bool Read(const std::string& kind, const std::string& description, std::vector<uint8_t>& bytes);
    /// Keeps `bytes` made from `description` (written aside and renamed into place; a failure is
    /// logged and costs only the next start's time).
    static void Write(const std::string& kind, const std::string& description,
                      std::span<const uint8_t> bytes);
    /// Where the bytes `description` made earlier as `kind` start in their file, for reading them
    /// in pieces (a long sound streams from it); false when Read would find none. When `open` is
    /// given and they are found, it is left open at them, so they can be read without opening the
    /// file again.
    static bool Locate(const std::string& kind, const std::string& description, std::string& path,
                       uint64_t& offset, uint64_t& size, std::ifstream* open = nullptr);
    /// The file that holds `description`'s bytes of `kind`.
    static std::string PathOf(const std::string& kind, const std::string& description);
    /// The 64-bit FNV-1a hash of `bytes`: the same on every build, library and machine, so it
    /// suits names and sums kept on disk.
    static uint64_t Fnv1a(std::string_view bytes);
    /// The name of this build's folder: `given` when it is a stamp (1 to 32 lower-case letters and
    /// digits), otherwise one made of the running program file's size and time ("unknown-build"
    /// when the program cannot read its own file and no stamp is given).
    static std::string BuildStamp(const char* given);

private:
    /// The folder of this build's files.
    static std::string Folder();
};

}  // namespace dw
