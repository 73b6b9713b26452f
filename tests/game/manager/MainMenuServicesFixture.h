#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameSettingsManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Manager::test {

/// The shipped main scene with its audio, settings and player data managers, on the null audio
/// back end, with the player data file of a previous run written beforehand when a test wants one.
class MainMenuServicesFixture : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
    }

    /// Loads the main scene; its managers wake and the settings load, but no frame has run yet.
    void OpenMainMenu() {
        engine->scenes().SetBuildList({"00_Splash", "01_MainMenu"});
        ASSERT_TRUE(engine->scenes().LoadScene("01_MainMenu"));
    }
    /// Quits and starts the application again on the same data folder, then opens the main scene
    /// and runs its first frame.
    void Restart() {
        engine.reset();
        engine = std::make_unique<dw::Engine>(MakeConfig());
        OpenMainMenu();
        RunFrames(1);
    }

    /// Writes the player data file as a previous run would have left it.
    void WriteSaveFile(const std::string& text) {
        std::filesystem::create_directories(dataDir / "Saves");
        std::ofstream(SaveFile(), std::ios::binary) << text;
    }
    /// The player data file's text, empty when there is none.
    std::string ReadSaveFile() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path SaveFile() const { return dataDir / "Saves" / "Dentwork_GameData.dat"; }

    static AudioManager* Audio() { return AudioManager::Instance(); }
    static GameSettingsManager* Settings() { return GameSettingsManager::Instance(); }
    static dw::AudioSource* Music() { return SourceAt("MainMenuRoot/AudioManager/MusicSource"); }
    static dw::AudioSource* Sound() { return SourceAt("MainMenuRoot/AudioManager/SoundSource"); }

    /// What the null back end records.
    static dw::NullAudioBackend& Recorder() { return *dw::AudioSystem::Current()->nullBackend(); }
    /// The volumes at which `clip` is heard now, one per playing sound of it.
    static std::vector<float> Heard(const std::string& clip) {
        std::vector<float> volumes;
        for (const auto& sound : Recorder().active()) {
            if (sound.clip == clip)
                volumes.push_back(sound.volume);
        }
        return volumes;
    }

private:
    static dw::AudioSource* SourceAt(const std::string& path) {
        dw::GameObject* go = dw::GameObject::Find(path);
        return go ? go->GetComponent<dw::AudioSource>() : nullptr;
    }
};

}  // namespace Velmora::Dentwork::Manager::test
