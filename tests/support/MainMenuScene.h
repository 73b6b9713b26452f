#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace dw::test {

/// Pieces of the test scenes built around the shipped main scene: its content, its services
/// without the game manager, and a canvas like the game's.
class MainMenuScene {
public:
    /// The shipped content folder.
    static std::filesystem::path ShippedContent();
    /// Copies the shipped content into `folder`, overwriting what is there.
    static void CopyShippedContent(const std::filesystem::path& folder);
    /// The shipped main scene's services root (MainMenuRoot) without its game manager, which points
    /// at scene objects a test scene does not copy; a test scene places a bare one where it needs it.
    static nlohmann::json ServicesWithoutGameManager();
    /// A screen-space canvas object named "Canvas", scaled from 1920 x 1080, holding `children`.
    static nlohmann::json Canvas(nlohmann::json children = nlohmann::json::array());
    /// A scene document holding `objects`.
    static nlohmann::json Scene(nlohmann::json objects);
};

}  // namespace dw::test
