#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dw::test {

/// A headless engine with a fixed clock and a fresh temporary data folder for each test.
/// Any error line in the log fails the test unless the test said it expects it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of 1/60 s.
    void RunFrames(int frames) { engine->RunFrames(frames); }
    /// Runs frames until `seconds` have passed.
    void RunSeconds(double seconds) { engine->RunSeconds(seconds); }
    /// Makes an object at the scene root, or under `parent`.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    /// Marks error lines containing `text` as expected; returns how many have been seen so far.
    void ExpectError(const std::string& text) { expectedErrors_.push_back(text); }
    /// Number of error lines so far that contain `text`.
    int ErrorCount(const std::string& text) const { return log->Count(LogLevel::Error, text); }
    /// Switches resources to a fresh temporary content folder and writes `text` to `relativePath` in it.
    void WriteContent(const std::string& relativePath, const std::string& text);
    /// Options for the engine made by SetUp; override MakeConfig to change them.
    virtual EngineConfig MakeConfig();

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;  // set by WriteContent

private:
    std::vector<std::string> expectedErrors_;
};

}  // namespace dw::test
