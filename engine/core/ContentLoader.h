#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace dw {

class GameObject;
class Scene;
class Transform;

/// One fault found in content: `file: object path: Component.field: problem`.
struct ContentError {
    FieldPath at;
    std::string problem;
    /// The one-line form used by the log and the content checker.
    std::string ToString() const;
};

/// Builds the objects of a scene or template file (format v1, docs/content-format.md) into a
/// scene, in steps so that a background load can show its progress.
class SceneBuilder {
public:
    /// Prepares to build `file` (a resource path such as "Scenes/00_Splash") into `target`.
    SceneBuilder(std::string file, Scene* target);
    /// Prepares to build `file` from its `document`, already read (a template Resources has opened).
    SceneBuilder(std::string file, Scene* target, nlohmann::json document);
    ~SceneBuilder();

    /// Does up to `budget` objects of work; returns true when finished.
    bool Step(int budget);
    /// Builds everything at once.
    void BuildAll() {
        while (!Step(1 << 30)) {
        }
    }
    /// Share of the work done, 0 to 1.
    float Progress() const;
    /// The faults found so far.
    const std::vector<ContentError>& errors() const { return errors_; }
    /// True when the file could not be read at all.
    bool Failed() const { return failed_; }
    /// The root objects made, in order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Loads the assets that deferred references name while building, reporting their faults with
    /// this file's (the content checker); by default they load on first use.
    void LoadDeferredAssets() { loadDeferredAssets_ = true; }

    /// Reads a file of any kind as JSON; null with an error when it cannot be read.
    static bool ReadJsonFile(const std::string& fullPath, nlohmann::json& out, std::string& problem);

private:
    struct Pending;
    class Context;
    // One object entry: the object (a template copy or a new one), its keys, transform,
    // components, template overrides, and its children queued to follow it.
    void CreateEntry(const nlohmann::json& entry, Transform* parent, const std::string& parentPath);
    GameObject* CreateObject(const nlohmann::json& entry, Transform* parent, std::string& name, Context& ctx);
    void AdoptRoot(GameObject& root);
    void ReadObjectKeys(const nlohmann::json& entry, GameObject& go, Context& ctx);
    void ReadTransform(const nlohmann::json& entry, GameObject& go, const std::string& path, Context& ctx);
    void ReadComponents(const nlohmann::json& entry, GameObject& go, const std::string& path, Context& ctx);
    void ReadOverrides(const nlohmann::json& entry, GameObject& go, const std::string& path, Context& ctx);
    void QueueChildren(const nlohmann::json& entry, GameObject& go, const std::string& path, Context& ctx);
    void ReadPending(Pending& pending);

    std::string file_;
    Scene* target_;
    std::unique_ptr<nlohmann::json> document_;  // the file being built
    std::vector<const nlohmann::json*> queue_;
    std::vector<Transform*> queueParents_;
    std::vector<std::string> queuePaths_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<GameObject*> roots_;
    std::vector<ContentError> errors_;
    size_t created_ = 0;
    size_t total_ = 0;
    int stage_ = 0;
    bool failed_ = false;
    bool documentGiven_ = false;
    bool loadDeferredAssets_ = false;
};

/// Reads the serialized fields of `object` (a component or data asset) from a JSON object,
/// reporting faults through `ctx`. Unknown fields are faults.
void ReadObjectFields(Object& object, const nlohmann::json& fields, ReadContext& ctx);
/// Every serialized field of `object` as JSON (the automation console's dump).
Json DumpObjectFields(Object& object);
/// A game object, its components and their fields as JSON, children included when asked.
Json DumpGameObject(GameObject& go, bool withChildren);
/// Counts content lines: the number of objects in a scene or template document, nested ones included.
size_t CountEntries(const nlohmann::json& objects);

}  // namespace dw
