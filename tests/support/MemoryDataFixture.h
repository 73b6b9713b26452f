#pragma once

#include <filesystem>
#include <system_error>

#include "tests/support/EngineFixture.h"

namespace dw::test {

/// An engine fixture whose data folder lives in memory (/dev/shm) when the machine has one, for
/// tests that save thousands of times: a flush to a real disk costs milliseconds and a kill
/// cannot interrupt it. `root` is the data folder either way.
class MemoryDataFixture : public EngineFixture {
protected:
    EngineConfig MakeConfig() override {
        EngineConfig config = EngineFixture::MakeConfig();
        std::error_code ec;
        root = std::filesystem::is_directory("/dev/shm", ec)
                   ? std::filesystem::path("/dev/shm") / dataDir.filename()
                   : dataDir;
        config.dataDir = root.string();
        return config;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
};

}  // namespace dw::test
