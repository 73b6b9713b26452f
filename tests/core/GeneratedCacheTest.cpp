#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "engine/core/GeneratedCache.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

using GeneratedCacheTest = EngineFixture;

TEST_F(GeneratedCacheTest, GivesBackOnlyWholeFilesOfTheSameDescription) {
    const std::string description =
        "{\"shape\":\"ring\",\"seed\":" + std::to_string(std::random_device{}()) + "}";
    const std::vector<uint8_t> bytes = {1, 2, 3, 250, 0, 7};
    std::vector<uint8_t> read;
    EXPECT_FALSE(GeneratedCache::Read("sprite", description, read)) << "nothing kept yet";
    GeneratedCache::Write("sprite", description, bytes);
    ASSERT_TRUE(GeneratedCache::Read("sprite", description, read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(GeneratedCache::Read("sound", description, read)) << "another kind";
    EXPECT_FALSE(GeneratedCache::Read("sprite", description + " ", read)) << "a changed description";
    std::string where;
    uint64_t offset = 0, size = 0;
    ASSERT_TRUE(GeneratedCache::Locate("sprite", description, where, offset, size));
    std::ifstream file(where, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    std::vector<uint8_t> located(size);
    file.read(reinterpret_cast<char*>(located.data()), static_cast<std::streamsize>(size));
    EXPECT_EQ(located, bytes) << "the bytes are found where Locate says";

    // A file cut short (a crash while writing it elsewhere) is not taken.
    const std::string path = GeneratedCache::PathOf("sprite", description);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    EXPECT_FALSE(GeneratedCache::Read("sprite", description, read));
    EXPECT_FALSE(GeneratedCache::Locate("sprite", description, where, offset, size));
    GeneratedCache::Write("sprite", description, bytes);
    EXPECT_TRUE(GeneratedCache::Read("sprite", description, read)) << "made again and kept";
    std::filesystem::remove(path);
}

// Kept files are named and summed with it, so it must be the published hash, not one that changes
// with the library or the build.
TEST(GeneratedCacheHashTest, IsTheStandardFnv1a) {
    const std::pair<const char*, uint64_t> cases[] = {
        {"", 0xcbf29ce484222325ull}, {"a", 0xaf63dc4c8601ec8cull}, {"foobar", 0x85944171f73967e8ull}};
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(GeneratedCache::Fnv1a(text), hash) << '"' << text << '"';
}

// The web page names the build's folder; anything but a plain stamp could name a folder elsewhere
// (and every folder beside the build's is removed), so it falls back to the program's own stamp.
TEST(GeneratedCacheStampTest, AGivenStampNamesTheFolderOnlyWhenItIsPlain) {
    const std::string own = GeneratedCache::BuildStamp(nullptr);
    EXPECT_FALSE(own.empty());
    EXPECT_EQ(GeneratedCache::BuildStamp("3fa9c20b1d7e4a65"), "3fa9c20b1d7e4a65");
    for (const char* bad :
         {"", "..", "../Saves", "a/b", "A1", "dev build", "0123456789abcdef0123456789abcdef0"})
        EXPECT_EQ(GeneratedCache::BuildStamp(bad), own) << '"' << bad << '"';
}

}  // namespace
}  // namespace dw::test
