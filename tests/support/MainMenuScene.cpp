/*
 * Builds JSON scene documents for tests, partly from the shipped content on disk and partly from
 * literals. Canvas and the services root are objects to pass in the array given to Scene.
 */
#include "tests/support/MainMenuScene.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

namespace dw::test {

std::filesystem::path MainMenuScene::ShippedContent() {
    return std::filesystem::path(DW_SOURCE_DIR) / "content";
}

void MainMenuScene::CopyShippedContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    fs::copy(ShippedContent(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

nlohmann::json MainMenuScene::ServicesWithoutGameManager() {
    std::ifstream mainScene(ShippedContent() / "Scenes" / "01_MainMenu.json");
    // Depends on the services root being the first object in the shipped scene.
    nlohmann::json services = nlohmann::json::parse(mainScene)["objects"][0];  // MainMenuRoot
    nlohmann::json& children = services["children"];
    // Looks at direct children only. A child without a name reads as "" and is kept.
    children.erase(
        std::remove_if(children.begin(), children.end(),
                       [](const nlohmann::json& c) { return c.value("name", "") == "GameManager"; }),
        children.end());
    return services;
}

nlohmann::json MainMenuScene::Canvas(nlohmann::json children) {
    nlohmann::json canvas = nlohmann::json::parse(R"({
        "name": "Canvas", "rectTransform": {},
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
             "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}]})");
    canvas["children"] = std::move(children);
    return canvas;
}

nlohmann::json MainMenuScene::Scene(nlohmann::json objects) {
    // Each inner pair starts with a string, so nlohmann::json builds an object from these braces,
    // not an array.
    return {{"kind", "scene"}, {"objects", std::move(objects)}};
}

}  // namespace dw::test
