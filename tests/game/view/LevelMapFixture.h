#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/ViewManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::View::test {

/// Sets serialized fields of `object` from JSON as content would; `ids` resolves {"ref": id}.
inline void SetFields(dw::Object& object, const nlohmann::json& fields,
                      const std::map<std::string, dw::Object*>& ids = {}) {
    struct Context : dw::ReadContext {
        const std::map<std::string, dw::Object*>* ids = nullptr;
        dw::Object* LookupId(const std::string& id) override {
            auto it = ids->find(id);
            return it == ids->end() ? nullptr : it->second;
        }
        dw::Object* LoadAsset(const std::string& path, const std::string& /*component*/) override {
            return dw::Resources::LoadObject(path);  // plain assets only: sprites, materials
        }
        void Error(const std::string& problem) override { ADD_FAILURE() << "field " << problem; }
    } ctx;
    ctx.ids = &ids;
    dw::ReadObjectFields(object, fields, ctx);
}

/// The shipped main scene (its level catalogue, audio and player data) with the shipped level map
/// template placed under a 1920 × 1080 canvas, and a view registry that knows the map, an alert
/// popup and a mode selection. The map starts hidden, as in the game.
class LevelMapFixture : public Manager::test::MainMenuServicesFixture {
protected:
    /// Opens the main scene and places the map; `progress` is the level progress file of a previous
    /// run (none when empty).
    void OpenMap(const std::string& progress = "") {
        if (!progress.empty()) {
            std::filesystem::create_directories(dataDir / "Saves");
            std::ofstream(LevelsFile(), std::ios::binary) << progress;
        }
        OpenMainMenu();
        canvas = dw::RectTransform::CreateUiObject("Canvas");
        canvas->AddComponent<dw::Canvas>();
        auto* scaler = canvas->AddComponent<dw::CanvasScaler>();
        SetFields(*scaler, {{"uiScaleMode", "ScaleWithScreenSize"},
                            {"referenceResolution", {1920, 1080}},
                            {"matchWidthOrHeight", 0.5}});
        auto* templ = dw::Resources::Load<dw::GameObject>("Templates/Views/LevelSelectionView");
        ASSERT_NE(templ, nullptr);
        dw::GameObject* mapObject = dw::Instantiate(templ, canvas->transform());
        map = mapObject->GetComponent<LevelSelectionView>();
        ASSERT_NE(map, nullptr);
        ASSERT_FALSE(map->IsActive());

        dw::GameObject* popups = Make("Popups", canvas);
        auto* alert = popups->AddComponent<AlertsPopPanelView>();
        dw::GameObject* modeObject = Make("Modes", canvas);
        modeObject->SetActive(false);  // hidden, as the map opens from it
        auto* modes = modeObject->AddComponent<ModeSelectionView>();
        dw::GameObject* game = Make("Game");
        game->SetActive(false);
        game->AddComponent<Manager::GameManager>();
        auto* views = Make("Views")->AddComponent<ViewManager>();
        SetFields(*views,
                  {{"_levelSelectionView", {{"ref", "map"}}},
                   {"_alertsPopPanelView", {{"ref", "alert"}}},
                   {"_modeSelectionView", {{"ref", "modes"}}}},
                  {{"map", map}, {"alert", alert}, {"modes", modes}});
    }

    static Levels::Manager::LevelManager* Levels() { return Levels::Manager::LevelManager::Instance(); }
    std::filesystem::path LevelsFile() const { return dataDir / "Saves" / "Dentwork_LevelsData.dat"; }
    std::string ReadLevelsFile() const {
        std::ifstream in(LevelsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// The object at `path` below the map's root.
    dw::GameObject* At(const std::string& path) const {
        dw::Transform* t = map->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        dw::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    /// How many times `clip` has started so far.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& played : Recorder().history())
            n += played.clip == clip ? 1 : 0;
        return n;
    }

    dw::GameObject* canvas = nullptr;
    LevelSelectionView* map = nullptr;
};

}  // namespace Velmora::Dentwork::View::test
