/*
 * Walks a content folder and puts each JSON file through the loader its "kind" calls for,
 * gathering every fault as text. Faults come from two sources: those found or returned directly,
 * and errors the loaders log, which are captured and added at the end. Required assets are
 * registered beforehand and stay registered from one Check to the next. Scenes are really built
 * and then destroyed, so Check needs a current engine.
 */
#include "tools/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace dw {

namespace {

// For root "content", the file "content/Scenes/Main.json" becomes "Scenes/Main". generic_string
// gives forward slashes on every platform.
std::string ResourcePathOf(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::filesystem::path rel = std::filesystem::relative(file, root);
    if (rel.extension() == ".json")
        rel.replace_extension();
    return rel.generic_string();
}

void CheckBuildList(const nlohmann::json& doc, const std::string& file, const std::filesystem::path& root,
                    std::vector<std::string>& faults) {
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array() || scenes->empty()) {
        faults.push_back(file + ": -: the build list needs a non-empty \"scenes\" array");
        return;
    }
    for (const auto& name : *scenes) {
        // Tested first because get<std::string>() throws on any other type. A bad name does not
        // stop the rest from being checked.
        if (!name.is_string()) {
            faults.push_back(file + ": -: scene names must be strings");
        } else if (!std::filesystem::exists(root / "Scenes" / (name.get<std::string>() + ".json"))) {
            faults.push_back(file + ": -: scene \"" + name.get<std::string>() + "\" has no file Scenes/" +
                             name.get<std::string>() + ".json");
        }
    }
}

}  // namespace

void ContentChecker::RequireAsset(const std::string& path, const std::string& typeName) {
    required_.emplace_back(path, typeName);
}

std::vector<std::string> ContentChecker::Check(const std::string& contentDir) {
    std::vector<std::string> faults;
    filesChecked_ = 0;
    std::filesystem::path root(contentDir);
    if (!std::filesystem::is_directory(root)) {
        // Ends the check here, so required assets are not reported for a folder that does not
        // exist.
        faults.push_back(contentDir + ": -: not a folder");
        return faults;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    // Must exist before the first load, since errors logged earlier would be missed.
    LogCapture capture;
    for (const auto& path : files) {
        ++filesChecked_;
        std::string resource = ResourcePathOf(path, root);
        nlohmann::json doc;
        std::string problem;
        if (!SceneBuilder::ReadJsonFile(path.string(), doc, problem)) {
            faults.push_back(resource + ": -: " + problem);
            continue;
        }
        // A "kind" that is not a string is treated like a missing one.
        std::string kind = doc.is_object() && doc.contains("kind") && doc["kind"].is_string()
                               ? doc["kind"].get<std::string>()
                               : std::string();
        if (kind.empty()) {
            faults.push_back(resource + ": -: a content file needs a \"kind\"");
        } else if (kind == "buildList") {
            CheckBuildList(doc, resource, root, faults);
        } else if (kind == "scene") {
            Scene scratch(resource, -1, Scene::Role::Templates);
            // The document is moved away here and must not be read afterwards; `kind` is a
            // separate copy.
            SceneBuilder builder(resource, &scratch, std::move(doc));
            builder.LoadDeferredAssets();
            builder.BuildAll();
            for (const auto& e : builder.errors())
                faults.push_back(e.ToString());
            // The built objects go before the scratch scene does at the end of this branch.
            for (GameObject* go : builder.roots())
                Engine::Current().DestroyNow(go);
        } else {
            // The result is ignored: a fault in such an asset shows up only through the captured
            // log.
            Resources::LoadObject(resource);
        }
    }
    // Runs before the log is read, so errors from these loads are reported too. The type name must
    // match exactly.
    for (const auto& [path, typeName] : required_) {
        Object* asset = Resources::LoadObject(path);
        const TypeInfo* info = asset ? TypeRegistry::FindFor(*asset) : nullptr;
        if (!asset)
            faults.push_back(path + ": -: a required " + typeName + " asset is missing");
        else if (!info || info->name != typeName)
            faults.push_back(path + ": -: a required asset must be a " + typeName);
    }
    for (const auto& e : capture.entries()) {
        if (e.level == LogLevel::Error)
            faults.push_back(e.message);
    }
    // Each fault once, in a stable order.
    std::vector<std::string> unique;
    // The same fault can arrive twice, for instance when a required asset is loaded again; the
    // first occurrence keeps its place.
    for (auto& f : faults) {
        if (std::find(unique.begin(), unique.end(), f) == unique.end())
            unique.push_back(std::move(f));
    }
    return unique;
}

}  // namespace dw
