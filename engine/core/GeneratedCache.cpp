/*
 * Keeps generated bytes on disk and finds them again by the description that made them. A file
 * name comes from the kind and a hash of the description, inside a folder for the running build.
 * Write puts a head (magic, description and both lengths) before the bytes; Locate checks that
 * head and the file's total size before giving out the payload's place, and Read goes through
 * Locate. The layout written and the layout checked must change together.
 */
#include "engine/core/GeneratedCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace dw {

namespace {

// Eight characters with no terminating zero, so it is handled by sizeof and never as a C string.
constexpr char kMagic[8] = {'D', 'W', 'C', 'A', 'C', 'H', 'E', '1'};

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zero
// bytes.
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller makes sure that eight bytes follow `at`. The cast to unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the higher bits.
uint64_t GetU64(const std::string& in, size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
    return v;
}

// Padded to sixteen digits, so 255 gives 00000000000000ff and names keep one length.
std::string Hex(uint64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

uint64_t GeneratedCache::Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        // The product wraps modulo 2^64, which is part of the hash. File names depend on it, so
        // changing a step or constant here makes every stored file miss.
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string GeneratedCache::BuildStamp(const char* given) {
    // A stamp names a folder beside which every other folder is removed, so nothing else passes.
    if (given) {
        const std::string_view stamp(given);
        const bool plain = std::all_of(stamp.begin(), stamp.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
        // A null, empty, overlong or otherwise unfit stamp such as "v1.2" (it has a dot) is passed
        // over, and the program file's size and time are used instead.
        if (!stamp.empty() && stamp.size() <= 32 && plain)
            return std::string(stamp);
    }
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "unknown-build";
    auto size = std::filesystem::file_size(self, ec);
    // The clock's tick count may be wider than long long (the web build's library counts in 128 bits).
    auto time = static_cast<long long>(std::filesystem::last_write_time(self, ec).time_since_epoch().count());
    return Hex(Fnv1a(std::to_string(size) + ":" + std::to_string(time)));
}

std::string GeneratedCache::Folder() {
    static std::string root, folder;
    const char* shared = std::getenv("DENTWORK_CACHE_DIR");
    std::string wanted = shared && *shared
                             ? std::string(shared)
                             : (std::filesystem::path(Application::persistentDataPath()) / "Cache").string();
    // The folder is worked out again only when the wanted root changes; the stamp is taken once
    // per run. The clean-up below therefore runs on such a change and not on each call.
    if (wanted != root) {
        root = wanted;
        static const std::string stamp = BuildStamp(std::getenv("DENTWORK_BUILD_STAMP"));
        folder = (std::filesystem::path(root) / stamp).string();
        if (!(shared && *shared)) {
            // Older builds' files are of no use to this one.
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
                // Only directories are removed, and only under the game's own data folder; a root
                // that does not exist yet yields no entries.
                if (entry.is_directory(ec) && entry.path().filename() != stamp)
                    std::filesystem::remove_all(entry.path(), ec);
            }
        }
    }
    return folder;
}

// The kind appears only here, not in the file's head, so the name alone keeps a sprite and a font
// with equal descriptions apart.
std::string GeneratedCache::PathOf(const std::string& kind, const std::string& description) {
    return (std::filesystem::path(Folder()) / (kind + "-" + Hex(Fnv1a(description)) + ".bin")).string();
}

namespace {

// Checks the head of a cache file (magic, description length, description, payload length) and
// leaves `in` at the payload; false when the file is not a whole one for `description`.
bool OpenPayload(std::ifstream& in, const std::string& description, uint64_t& offset, uint64_t& payload) {
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    char head[sizeof kMagic + 8];
    // A file needs at least 24 bytes: eight of magic and two lengths of eight each.
    if (size < sizeof head + 8 || !in.read(head, sizeof head) ||
        std::memcmp(head, kMagic, sizeof kMagic) != 0)
        return false;
    const uint64_t length = GetU64(std::string(head + sizeof kMagic, 8), 0);
    // Comparing the lengths first means that a damaged length never decides how much is allocated
    // below.
    if (length != description.size() || size < sizeof head + length + 8)
        return false;
    // The description and the payload length behind it are fetched in one read.
    std::string stored(length + 8, '\0');
    if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())) ||
        stored.compare(0, length, description) != 0)
        return false;
    payload = GetU64(stored, length);
    offset = sizeof head + length + 8;
    // The sizes must agree exactly, so a cut or overlong file counts as a miss. With a description
    // of 10 bytes and a payload of 100, the offset is 34 and the file 134 bytes.
    return size == offset + payload;
}

}  // namespace

bool GeneratedCache::Read(const std::string& kind, const std::string& description,
                          std::vector<uint8_t>& bytes) {
    // Read in a few large reads straight into place, as a start reads dozens of these files.
    std::ifstream in;
    std::string path;
    uint64_t offset = 0, payload = 0;
    if (!Locate(kind, description, path, offset, payload, &in))
        return false;
    // The vector is resized before the read, so its contents mean something only when true is
    // returned. An empty payload is a hit and needs no read.
    bytes.resize(payload);
    return payload == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()),
                                                     static_cast<std::streamsize>(payload)));
}

// The path is filled in even on a miss. A stream passed as `open` must not be open already, since
// opening it again fails and counts as a miss; without one, a local stream does the check and
// closes on return.
bool GeneratedCache::Locate(const std::string& kind, const std::string& description, std::string& path,
                            uint64_t& offset, uint64_t& size, std::ifstream* open) {
    path = PathOf(kind, description);
    std::ifstream own;
    std::ifstream& in = open ? *open : own;
    in.open(path, std::ios::binary);
    return OpenPayload(in, description, offset, size);
}

void GeneratedCache::Write(const std::string& kind, const std::string& description,
                           std::span<const uint8_t> bytes) {
    std::filesystem::path path = PathOf(kind, description);
    // Written as it stands, with no copy of the bytes (a long sound is megabytes).
    std::string head(kMagic, sizeof kMagic);
    PutU64(head, description.size());
    head += description;
    PutU64(head, bytes.size());
    std::error_code ec;
    // An error here is not looked at on its own: without the folder the stream below cannot open,
    // and that is reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path aside = path;
    aside += "." + std::to_string(getpid()) + ".tmp";  // several test programs may share the folder
    {
        // The block closes the stream before the rename, so buffered bytes are written out under
        // the temporary name.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Debug::LogWarning("#Tegrin Cannot keep generated content in " + path.string());
            return;
        }
    }
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces an earlier file in one step; a reader never meets a half-written one under the
    // final name.
    std::filesystem::rename(aside, path, ec);
    if (ec)
        Debug::LogWarning("#Tegrin Cannot keep generated content in " + path.string() + ": " + ec.message());
}

}  // namespace dw
