/*
 * Connects audio to the engine's registries in one call: the AudioSource type, one loader shared
 * by both file extensions, a "sound" kind whose clip is synthesised from JSON, and the audio
 * module.
 */
#include "engine/audio/AudioTypes.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldOps.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Resources.h"

namespace dw {

void RegisterAudio() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    auto loadFile = [](const std::string& fullPath, std::string& problem) -> std::unique_ptr<Object> {
        return AudioClip::LoadFile(fullPath, problem);
    };
    Resources::RegisterExtension(".wav", loadFile);
    Resources::RegisterExtension(".ogg", loadFile);
    // The clip comes from the document alone, so the second argument stays unused.
    Resources::RegisterKind("sound", [](const nlohmann::json& doc, const std::string&, ReadContext& ctx) {
        return std::unique_ptr<Object>(SoundSynth::MakeClip(doc, ctx));
    });
    Engine::RegisterModule(ModuleOrder::kAudio, [](Engine& e) { return std::make_unique<AudioSystem>(e); });
}

}  // namespace dw
