/*
 * Turns content paths into cached objects. LoadObject checks the cache, then the path, and picks a
 * route by extension: JSON documents go by their "kind" to the template builder, the data asset
 * reader or a registered loader, while other files go to the loader registered for their
 * extension. Successful results end in one process-wide state, so kinds and extensions must be
 * registered before a path that needs them is asked for. Failures are logged and give null.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoggingReadContext.h"
#include "engine/core/SceneManager.h"

namespace dw {

namespace {

// The cache refers to objects by path, templates included, while owned holds just those made by
// loaders or passed to Add. Template objects belong to the template scene instead.
struct ResourceState {
    std::map<std::string, std::unique_ptr<Object>> owned;
    std::map<std::string, Ref<Object>> cache;
    std::map<std::string, Resources::KindLoader> kinds;
    std::map<std::string, Resources::FileLoader> extensions;
    std::vector<std::string> loading;  // guards against a template that contains itself
};

// Built on first use, so registrations made during static initialisation find it ready.
ResourceState& state() {
    static ResourceState s;
    return s;
}

// Creates the object through the type registry, then fills it from "fields", which may be absent.
// The type must be registered as a data asset and have a create function.
std::unique_ptr<Object> LoadDataAsset(const nlohmann::json& doc, const std::string& path, ReadContext& ctx) {
    auto typeEntry = doc.find("type");
    std::string type = typeEntry != doc.end() && typeEntry->is_string() ? typeEntry->get<std::string>() : "";
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || info->kind != TypeKind::DataAsset || !info->create) {
        ctx.at.component = type;
        ctx.Error("unknown data asset type \"" + type + "\"");
        return nullptr;
    }
    auto asset = info->create();
    asset->SetName(path);
    // Set before the fields are read, so that errors logged while reading them carry the type.
    ctx.at.component = type;
    if (auto fields = doc.find("fields"); fields != doc.end())
        ReadObjectFields(*asset, *fields, ctx);
    return asset;
}

// Builds the document into the template scene, which keeps ownership; the caller gets a plain
// pointer to the single root.
Object* LoadTemplate(const std::string& path, nlohmann::json document) {
    Scene* templates = Engine::Current().scenes().TemplateScene();
    SceneBuilder builder(path, templates, std::move(document));
    builder.BuildAll();
    for (const auto& e : builder.errors())
        Debug::LogError(e.ToString());
    if (builder.Failed() || builder.roots().size() != 1) {
        if (!builder.Failed())
            Debug::LogError(path + ": a template holds exactly one root object");
        // Whatever was built before the failure already sits in the template scene, so it is
        // removed here rather than left behind.
        for (GameObject* root : builder.roots())
            Engine::Current().DestroyNow(root);
        return nullptr;
    }
    return builder.roots().front();
}

}  // namespace

// "Props/Crate" gains ".json" and "Props/crate.png" stays as it is. Whatever follows the last dot
// of the file name counts as an extension, so "Crate.v2" gains nothing.
std::string Resources::FullPath(const std::string& path) {
    std::filesystem::path p = std::filesystem::path(Application::contentPath()) / path;
    if (!p.has_extension())
        p += ".json";
    return p.string();
}

bool Resources::IsLoaded(const std::string& path) {
    // Indexing adds an empty entry for an unknown path, so lookups must test the reference as well
    // as the key.
    return static_cast<bool>(state().cache[path]);
}

Object* Resources::LoadObject(const std::string& path) {
    ResourceState& s = state();
    if (auto it = s.cache.find(path); it != s.cache.end() && it->second)
        return it->second.Get();
    // Two dots anywhere in the path are refused, even inside a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        Debug::LogError("Resource path \"" + path + "\" must be relative to the content folder");
        return nullptr;
    }
    // If A loads B and B asks for A, the list holds A and B, so the inner request for A gives null
    // instead of recursing without end.
    for (const auto& loading : s.loading) {
        if (loading == path) {
            Debug::LogError(path + ": the asset refers to itself");
            return nullptr;
        }
    }
    std::string full = FullPath(path);
    std::string extension = std::filesystem::path(full).extension().string();
    s.loading.push_back(path);
    Object* result = nullptr;
    std::unique_ptr<Object> made;

    if (extension != ".json") {
        auto loader = s.extensions.find(extension);
        if (loader == s.extensions.end()) {
            Debug::LogError(path + ": no loader for " + extension + " files");
        } else if (!std::filesystem::exists(full)) {
            // Preset so that the log has a reason even when the loader leaves the text alone. A
            // placeholder it returns is cached like a real asset.
            std::string problem = "missing file";
            made = loader->second(full, problem);  // the loader gives its placeholder
            Debug::LogError(path + ": " + problem);
        } else {
            std::string problem;
            made = loader->second(full, problem);
            if (!problem.empty())
                Debug::LogError(path + ": " + problem);
        }
    } else {
        nlohmann::json doc;
        std::string problem;
        if (!std::filesystem::exists(full)) {
            Debug::LogError(path + ": missing resource (" + full + ")");
        } else if (!SceneBuilder::ReadJsonFile(full, doc, problem)) {
            // The order of these tests matters: the document is looked into only after it parsed,
            // and "kind" is read only once it is known to exist and be a string.
            Debug::LogError(path + ": " + problem);
        } else if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) {
            Debug::LogError(path + ": a resource needs a \"kind\"");
        } else {
            // A copy, because the template branch moves the document away.
            std::string kind = doc["kind"].get<std::string>();
            LoggingReadContext ctx({path, "", "", ""});
            try {
                if (kind == "template") {
                    result = LoadTemplate(path, std::move(doc));
                } else if (kind == "data") {
                    made = LoadDataAsset(doc, path, ctx);
                } else if (kind == "scene") {
                    Debug::LogError(path + ": a scene is loaded with the scene manager, not as a resource");
                } else if (auto loader = s.kinds.find(kind); loader != s.kinds.end()) {
                    made = loader->second(doc, path, ctx);
                } else {
                    Debug::LogError(path + ": unknown resource kind \"" + kind + "\"");
                }
            } catch (const nlohmann::json::exception& e) {
                // A value of an unexpected kind deep in a generator description.
                made.reset();
                ctx.Error(std::string("malformed resource: ") + e.what());
            }
        }
    }
    s.loading.pop_back();
    // Templates skip this block: they set result directly and leave made empty, so owned never
    // competes with the template scene for them.
    if (made) {
        made->SetName(path);
        result = made.get();
        s.owned[path] = std::move(made);
    }
    // Failures are not cached; a later request tries again and logs again.
    if (result)
        s.cache[path] = Ref<Object>(result);
    return result;
}

void Resources::RegisterKind(const std::string& kind, KindLoader loader) {
    state().kinds[kind] = std::move(loader);
}

// The key must match the file's extension exactly, dot and letter case included. ".json" files
// never consult this table.
void Resources::RegisterExtension(const std::string& extension, FileLoader loader) {
    state().extensions[extension] = std::move(loader);
}

// If the path is already loaded, the existing object is returned and the one passed in is
// destroyed, so callers must go on with the returned pointer.
Object* Resources::Add(const std::string& path, std::unique_ptr<Object> asset) {
    ResourceState& s = state();
    if (auto it = s.cache.find(path); it != s.cache.end() && it->second)
        return it->second.Get();
    asset->SetName(path);
    Object* raw = asset.get();
    s.owned[path] = std::move(asset);
    s.cache[path] = Ref<Object>(raw);
    return raw;
}

void Resources::UnloadAll() {
    ResourceState& s = state();
    // References go before the objects they point to. The objects are then destroyed one at a
    // time, from the last path in sort order to the first.
    s.cache.clear();
    while (!s.owned.empty())
        s.owned.erase(std::prev(s.owned.end()));
}

}  // namespace dw
