/*
 * Gives each test its own engine and temporary data folder, and turns unexpected error lines in
 * the log into test failures. SetUp creates the folder before MakeConfig reads its path, and
 * TearDown undoes the steps in reverse.
 */
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <random>

#include "engine/core/Application.h"

#include "engine/EngineAreas.h"

namespace dw::test {

EngineConfig EngineFixture::MakeConfig() {
    EngineConfig config;
    config.headless = true;
    config.fixedClock = true;
    config.dataDir = dataDir.string();
    config.contentDir = std::string(DW_SOURCE_DIR "/content");
    return config;
}

void EngineFixture::SetUp() {
    RegisterEngineAreas();
    std::random_device rd;
    dataDir = std::filesystem::temp_directory_path() /
              ("dentwork-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    // Capturing starts before the engine exists, so errors logged while it starts up count too.
    log = std::make_unique<LogCapture>();
    engine = std::make_unique<Engine>(MakeConfig());
}

void EngineFixture::WriteContent(const std::string& relativePath, const std::string& text) {
    // Only the first call switches the content path; later calls add files to the same folder.
    if (contentDir.empty()) {
        contentDir = dataDir / "content";
        Application::SetContentPath(contentDir.string());
    }
    auto file = contentDir / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void EngineFixture::TearDown() {
    // The engine goes first, so that errors from its shutdown are in the log when it is checked.
    engine.reset();
    for (const auto& entry : log->entries()) {
        if (entry.level != LogLevel::Error)
            continue;
        bool expected = false;
        // One expected text excuses any number of lines containing it, and a text that never
        // appears fails nothing.
        for (const auto& text : expectedErrors_) {
            if (entry.message.find(text) != std::string::npos)
                expected = true;
        }
        EXPECT_TRUE(expected) << "unexpected error in the log: " << entry.message;
    }
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace dw::test
