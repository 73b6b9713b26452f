#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace dw {

class Object;
class ReadContext;

/// Packaged resources by path, relative to the content folder and without ".json":
/// templates, data assets, and whatever kinds the render, audio and UI layers register
/// (generated meshes, textures, sprites, sounds, fonts). Each is loaded once and cached.
class Resources {
public:
    /// Makes an asset from a content document of one "kind".
    using KindLoader = std::function<std::unique_ptr<Object>(const nlohmann::json& document,
                                                             const std::string& path, ReadContext& ctx)>;
    /// Makes an asset from a file with a given extension (".png", ".wav" …).
    using FileLoader =
        std::function<std::unique_ptr<Object>(const std::string& fullPath, std::string& problem)>;

    /// The asset at `path` as a T, or null (with a log error) when it is missing or not a T.
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path));
    }
    /// The asset at `path`, or null with a log error.
    static Object* LoadObject(const std::string& path);
    /// Registers how documents of `kind` become assets.
    static void RegisterKind(const std::string& kind, KindLoader loader);
    /// Registers how files ending in `extension` become assets.
    static void RegisterExtension(const std::string& extension, FileLoader loader);
    /// Adds an asset made in code under `path` (replacing nothing already loaded).
    static Object* Add(const std::string& path, std::unique_ptr<Object> asset);
    /// True when an asset is cached under `path`.
    static bool IsLoaded(const std::string& path);
    /// The file behind `path`: the content folder joined with it, ".json" added when it has no extension.
    static std::string FullPath(const std::string& path);
    /// Drops every cached asset (the engine does this when it shuts down).
    static void UnloadAll();
};

}  // namespace dw
