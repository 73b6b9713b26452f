/*
 * Builds game objects from a JSON document in stages, so that a caller can spread the work over
 * many Step calls. Stage 0 parses and checks the document and queues the root entries, stage 1
 * creates objects and components from the queue, and stage 2 reads the field values saved up in
 * pending_. The queue and pending_ point into document_, which must stay unchanged until they are
 * used. Problems in single entries are collected in errors_ while building goes on. The functions
 * at the end read and dump fields through the type registry.
 */
#include "engine/core/ContentLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldOps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace dw {

std::string ContentError::ToString() const {
    // Empty parts become "-" or drop out: file "a.json", path "Root/Lamp", component "Light" and
    // field "color" give "a.json: Root/Lamp: Light.color: " and the problem. Without component and
    // field, that third part is left out.
    std::string s = at.file + ": " + (at.objectPath.empty() ? "-" : at.objectPath) + ": ";
    if (!at.component.empty() || !at.field.empty()) {
        s += at.component.empty() ? "-" : at.component;
        if (!at.field.empty())
            s += "." + at.field;
        s += ": ";
    }
    return s + problem;
}

size_t CountEntries(const nlohmann::json& objects) {
    size_t n = 0;
    if (!objects.is_array())
        return 0;
    for (const auto& entry : objects) {
        // Entries that are not objects count as well, because CreateEntry also counts an entry
        // before checking it. Both numbers feed Progress.
        ++n;
        if (entry.is_object()) {
            if (auto it = entry.find("children"); it != entry.end())
                n += CountEntries(*it);
        }
    }
    return n;
}

bool SceneBuilder::ReadJsonFile(const std::string& fullPath, nlohmann::json& out, std::string& problem) {
    // Opening at the end lets tellg give the file size.
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        problem = "cannot open the file";
        return false;
    }
    // Read in one go into a string of the file's size; the parser then walks contiguous bytes.
    std::string text;
    if (std::streamoff size = in.tellg(); size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(size));
        // Cut to what was really read, so the parser does not see padding zeros if the read came
        // up short.
        text.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        problem = "cannot read the file";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is reported as out_of_range.
        problem = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return true;
}

// A component whose fields are read once every object of the file exists.
struct SceneBuilder::Pending {
    // A Ref, because the target may be gone by the time its fields are read.
    Ref<Object> target;
    // Points into the builder's document and does not own the value.
    const nlohmann::json* fields;
    std::string objectPath;
    std::string component;
};

class SceneBuilder::Context : public ReadContext {
public:
    explicit Context(SceneBuilder& b) : builder(b) { loadDeferredAssets = b.loadDeferredAssets_; }
    // Tries the whole id first, then splits at the first slash: "lamp/Arm/Bulb" looks up "lamp"
    // and searches "Arm/Bulb" below its transform. The part before the slash must name a game
    // object; a component's id there gives null.
    Object* LookupId(const std::string& id) override {
        auto it = builder.ids_.find(id);
        if (it != builder.ids_.end())
            return it->second;
        // "instanceId/child/path" reaches inside a template instance.
        size_t slash = id.find('/');
        if (slash == std::string::npos)
            return nullptr;
        auto base = builder.ids_.find(id.substr(0, slash));
        if (base == builder.ids_.end())
            return nullptr;
        auto* go = dynamic_cast<GameObject*>(base->second);
        Transform* t = go ? go->transform()->Find(id.substr(slash + 1)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    void Error(const std::string& problem) override {
        // Stores a copy of the current position, so `at` has to be up to date before a problem is
        // reported.
        builder.errors_.push_back({at, problem});
        ++errorsLogged;
    }
    SceneBuilder& builder;
    int errorsLogged = 0;
};

SceneBuilder::SceneBuilder(std::string file, Scene* target)
    : file_(std::move(file)), target_(target), document_(std::make_unique<nlohmann::json>()) {}
SceneBuilder::SceneBuilder(std::string file, Scene* target, nlohmann::json document)
    : file_(std::move(file)),
      target_(target),
      document_(std::make_unique<nlohmann::json>(std::move(document))),
      documentGiven_(true) {}
SceneBuilder::~SceneBuilder() = default;

float SceneBuilder::Progress() const {
    if (stage_ == 0)
        return 0.0f;
    if (stage_ >= 3)
        return 1.0f;
    // Creating objects fills the first 90 percent, and reading fields the rest: 50 of 200 entries
    // give 0.9 * 0.25 = 0.225. A document with no entries reports 0.9 until it is done.
    return total_ == 0 ? 0.9f : 0.9f * static_cast<float>(created_) / static_cast<float>(total_);
}

// Call it until it returns true, which means finished, whether built or failed. The budget is the
// number of entries created per call in stage 1; parsing and field reading each take one call
// whatever their size.
bool SceneBuilder::Step(int budget) {
    if (stage_ == 0) {
        std::string problem;
        if (!documentGiven_ && !ReadJsonFile(Resources::FullPath(file_), *document_, problem)) {
            errors_.push_back({{file_, "", "", ""}, problem});
            failed_ = true;
            stage_ = 3;
            return true;
        }
        // find() on a value that is not an object gives end(), so it can run before the is_object
        // test.
        auto objects = document_->find("objects");
        if (!document_->is_object() || objects == document_->end() || !objects->is_array()) {
            errors_.push_back({{file_, "", "", ""}, "expected an object with an \"objects\" array"});
            failed_ = true;
            stage_ = 3;
            return true;
        }
        // A missing format is accepted. Another value is reported, but the build goes on and
        // failed_ stays unset.
        if (auto fmt = document_->find("format"); fmt != document_->end() && *fmt != 1) {
            errors_.push_back({{file_, "", "", ""}, "unsupported content format " + fmt->dump()});
        }
        total_ = CountEntries(*objects);
        for (const auto& entry : *objects) {
            // Three parallel lists describe the queue: the entry, its parent and the parent's
            // path. Roots have a null parent and an empty path. They must be changed together.
            queue_.push_back(&entry);
            queueParents_.push_back(nullptr);
            queuePaths_.push_back("");
        }
        stage_ = 1;
        return false;
    }
    if (stage_ == 1) {
        // Keeps SetEnabled from running hooks on objects that are still missing components, fields
        // or children.
        Engine::Current().SuspendActivation();
        int done = 0;
        while (!queue_.empty() && done < budget) {
            const nlohmann::json* entry = queue_.front();
            Transform* parent = queueParents_.front();
            std::string parentPath = queuePaths_.front();
            // The front is copied out and removed before CreateEntry runs, because QueueChildren
            // inserts the children at the front of these same lists.
            queue_.erase(queue_.begin());
            queueParents_.erase(queueParents_.begin());
            queuePaths_.erase(queuePaths_.begin());
            try {
                CreateEntry(*entry, parent, parentPath);
            } catch (const nlohmann::json::exception& e) {
                // A JSON type error ends this entry alone. What it had already created stays, and
                // the loop carries on with the next one.
                errors_.push_back({{file_, parentPath, "", ""}, std::string("malformed entry: ") + e.what()});
            }
            ++done;
        }
        Engine::Current().ResumeActivation();
        if (!queue_.empty())
            return false;
        stage_ = 2;
        return false;
    }
    if (stage_ == 2) {
        Engine::Current().SuspendActivation();
        // Runs after the last object is created, so a field may refer to an id that appears later
        // in the file. Records are read in the order they were queued, which puts an entry's
        // overrides after its own transform and component fields.
        for (auto& p : pending_)
            ReadPending(*p);
        Engine::Current().ResumeActivation();
        pending_.clear();
        stage_ = 3;
    }
    return true;
}

void SceneBuilder::ReadPending(Pending& pending) {
    Object* target = pending.target.Get();
    if (!target)
        return;
    // A fresh context for each record, so errors carry that record's path and component.
    Context ctx(*this);
    ctx.at = {file_, pending.objectPath, pending.component, ""};
    try {
        ReadObjectFields(*target, *pending.fields, ctx);
    } catch (const nlohmann::json::exception& e) {
        ctx.Error(std::string("malformed fields: ") + e.what());
    }
}

void SceneBuilder::CreateEntry(const nlohmann::json& entry, Transform* parent,
                               const std::string& parentPath) {
    Context ctx(*this);
    ctx.at.file = file_;
    ctx.at.objectPath = parentPath;
    // Counted before any check, to match CountEntries.
    ++created_;
    if (!entry.is_object()) {
        ctx.Error("an object entry must be a JSON object, found " + JsonKindName(entry));
        return;
    }
    std::string name;
    if (auto named = entry.find("name"); named != entry.end()) {
        if (named->is_string())
            name = named->get<std::string>();
        else
            ctx.Error("\"name\" must be a string");
    }
    // `name` is passed by reference and comes back filled in when the entry gave none.
    GameObject* go = CreateObject(entry, parent, name, ctx);
    // Without an object the children are not queued either, so a missing template drops the whole
    // subtree and created_ ends below total_.
    if (!go)
        return;
    if (!parent)
        AdoptRoot(*go);
    // A template clone takes the entry's name here, or the template's own if the entry has none.
    go->SetName(name);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.at.objectPath = path;
    // The order matters. ReadTransform may replace the transform, so it has to run before
    // QueueChildren stores that pointer as the parent. ReadOverrides comes after ReadComponents
    // and can therefore also name a component this entry added.
    ReadObjectKeys(entry, *go, ctx);
    ReadTransform(entry, *go, path, ctx);
    ReadComponents(entry, *go, path, ctx);
    ReadOverrides(entry, *go, path, ctx);
    QueueChildren(entry, *go, path, ctx);
}

GameObject* SceneBuilder::CreateObject(const nlohmann::json& entry, Transform* parent, std::string& name,
                                       Context& ctx) {
    // The name comes from the entry, else from the template, else it is "GameObject". A template
    // that is not a string or cannot be loaded gives null after reporting the problem.
    if (auto tpl = entry.find("template"); tpl != entry.end()) {
        if (!tpl->is_string()) {
            ctx.Error("\"template\" must be a resource path");
            return nullptr;
        }
        auto* original = Resources::Load<GameObject>(tpl->get<std::string>());
        if (!original) {
            ctx.Error("missing template \"" + tpl->get<std::string>() + "\"");
            return nullptr;
        }
        RemapContext map;
        GameObject* go = CloneTree(*original, parent, map);
        // Works with the same map that was handed to CloneTree, so it has to follow it.
        RemapTree(*go, map);
        if (name.empty())
            name = original->name();
        return go;
    }
    if (name.empty())
        name = "GameObject";
    return GameObject::Create(name, parent);
}

void SceneBuilder::AdoptRoot(GameObject& root) {
    // Created in the active scene: move into the scene being built.
    Scene* from = root.scene();
    auto& roots = from->RootsInternal();
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != &root)
            continue;
        // Ownership is taken out first; erasing a slot that still owned the object would destroy
        // it.
        std::unique_ptr<GameObject> owned = std::move(*it);
        roots.erase(it);
        owned->scene_ = target_;
        target_->RootsInternal().push_back(std::move(owned));
        break;
    }
    // A plain pointer for the builder's own list; the target scene owns the object.
    roots_.push_back(&root);
}

void SceneBuilder::ReadObjectKeys(const nlohmann::json& entry, GameObject& go, Context& ctx) {
    static const std::set<std::string> knownKeys = {"id",        "name",          "active",     "layer",
                                                    "transform", "rectTransform", "components", "children",
                                                    "template",  "overrides",     "comment"};
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // Reported to catch misspelt keys, but the remaining keys are still read.
        if (!knownKeys.count(it.key()))
            ctx.Error("unknown key \"" + it.key() + "\"");
    }
    if (auto id = entry.find("id"); id != entry.end()) {
        if (!id->is_string()) {
            ctx.Error("\"id\" must be a string");
        } else if (ids_.count(id->get<std::string>())) {
            // The first object keeps the id, so references to it resolve to that one.
            ctx.Error("duplicate id \"" + id->get<std::string>() + "\"");
        } else {
            ids_[id->get<std::string>()] = &go;
        }
    }
    if (auto active = entry.find("active"); active != entry.end()) {
        if (active->is_boolean()) {
            // Written straight to the field, so no hook runs from here while the object is
            // incomplete.
            go.activeSelf_ = active->get<bool>();
        } else {
            ctx.Error("\"active\" must be true or false");
        }
    }
    if (auto layer = entry.find("layer"); layer != entry.end()) {
        // Stays -1 for a value that is neither a string nor an integer, such as 2.5, so the range
        // check below reports it.
        int value = -1;
        if (layer->is_string())
            value = LayerMask::NameToLayer(layer->get<std::string>());
        if (layer->is_number_integer())
            value = layer->get<int>();
        if (value < 0 || value > 31) {
            ctx.Error("unknown layer " + layer->dump());
        } else {
            go.SetLayer(value);
        }
    }
}

void SceneBuilder::ReadTransform(const nlohmann::json& entry, GameObject& go, const std::string& path,
                                 Context& ctx) {
    // When an entry has both keys, "rectTransform" wins and "transform" is not read.
    auto transformEntry = entry.find("rectTransform");
    if (transformEntry != entry.end()) {
        // A cloned template may already have a RectTransform, which is then kept and just gets its
        // fields read.
        if (go.transform()->TypeName() != "RectTransform") {
            const TypeInfo* rect = TypeRegistry::Find("RectTransform");
            if (!rect) {
                ctx.Error("RectTransform is not available");
            } else {
                auto made = rect->create();
                go.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())),
                                    &rect->name);
            }
        }
    } else {
        transformEntry = entry.find("transform");
    }
    if (transformEntry != entry.end()) {
        // Taken after a possible replacement, so the Ref and the type name belong to the transform
        // the object ends up with.
        pending_.push_back(std::make_unique<Pending>(
            Pending{Ref<Object>(go.transform()), &*transformEntry, path, go.transform()->TypeName()}));
    }
}

void SceneBuilder::ReadComponents(const nlohmann::json& entry, GameObject& go, const std::string& path,
                                  Context& ctx) {
    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            ctx.Error("\"components\" must be an array");
        } else {
            for (const auto& c : *components) {
                // Clears what the previous component left behind, so an error about a missing type
                // is not blamed on it.
                ctx.at.component.clear();
                ctx.at.field.clear();
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Error("a component entry needs a \"type\" name");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                ctx.at.component = type;
                const TypeInfo* info = TypeRegistry::Find(type);
                // The kind check is what makes the static_cast to Component below valid.
                if (!info || info->kind != TypeKind::Component || !info->create) {
                    ctx.Error("unknown component type \"" + type + "\"");
                    continue;
                }
                auto made = info->create();
                auto* component = static_cast<Component*>(made.release());
                // The game object takes ownership; `component` remains as a plain pointer for the
                // steps below.
                go.AddComponentInternal(std::unique_ptr<Component>(component), info->hooks, &info->name);
                if (auto en = c.find("enabled"); en != c.end()) {
                    // Null for components that are not behaviours, so "enabled" on one of those is
                    // reported even when it is a boolean.
                    auto* behaviour = dynamic_cast<Behaviour*>(component);
                    if (!en->is_boolean() || !behaviour) {
                        ctx.Error("\"enabled\" must be true or false, on a behaviour");
                    } else {
                        behaviour->SetEnabled(en->get<bool>());
                    }
                }
                if (auto id = c.find("id"); id != c.end()) {
                    // Components and game objects share one id table, so an id must be unique
                    // across both.
                    if (!id->is_string() || ids_.count(id->get<std::string>())) {
                        ctx.Error("component id must be a unique string");
                    } else {
                        ids_[id->get<std::string>()] = component;
                    }
                }
                for (auto key = c.begin(); key != c.end(); ++key) {
                    if (key.key() != "type" && key.key() != "enabled" && key.key() != "id" &&
                        key.key() != "fields")
                        ctx.Error("unknown key \"" + key.key() + "\"");
                }
                if (auto fields = c.find("fields"); fields != c.end()) {
                    // Saved for stage 2, because the fields may name objects that do not exist
                    // yet.
                    pending_.push_back(
                        std::make_unique<Pending>(Pending{Ref<Object>(component), &*fields, path, type}));
                }
            }
            ctx.at.component.clear();
        }
    }
}

void SceneBuilder::ReadOverrides(const nlohmann::json& entry, GameObject& go, const std::string& path,
                                 Context& ctx) {
    if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
        if (!overrides->is_array()) {
            ctx.Error("\"overrides\" must be an array");
        } else {
            for (const auto& o : *overrides) {
                // An override without "path" applies to the root of the instance. For an entry
                // that is not an object value() throws, and Step reports the exception.
                std::string subPath = o.value("path", std::string());
                Transform* t = subPath.empty() ? go.transform() : go.transform()->Find(subPath);
                if (!t) {
                    ctx.Error("override path \"" + subPath + "\" is not in the template");
                    continue;
                }
                // For error messages: path "Room/Desk" with sub-path "Drawer" gives
                // "Room/Desk/Drawer".
                std::string objectPath = subPath.empty() ? path : path + "/" + subPath;
                if (auto active = o.find("active"); active != o.end() && active->is_boolean())
                    t->gameObject()->activeSelf_ = active->get<bool>();
                if (auto tr = o.find("transform"); tr != o.end())
                    pending_.push_back(
                        std::make_unique<Pending>(Pending{Ref<Object>(t), &*tr, objectPath, "Transform"}));
                if (auto comp = o.find("component"); comp != o.end()) {
                    Component* found = nullptr;
                    for (const auto& c : t->gameObject()->components()) {
                        if (comp->is_string() && c->TypeName() == comp->get<std::string>())
                            found = c.get();
                    }
                    if (!found) {
                        // Points the error at the overridden child, then goes back to the instance
                        // for the overrides that follow.
                        ctx.at.objectPath = objectPath;
                        ctx.Error("override names a component " + comp->dump() + " the object does not have");
                        ctx.at.objectPath = path;
                        continue;
                    }
                    if (auto fields = o.find("fields"); fields != o.end())
                        pending_.push_back(std::make_unique<Pending>(
                            Pending{Ref<Object>(found), &*fields, objectPath, found->TypeName()}));
                }
            }
        }
    }
}

void SceneBuilder::QueueChildren(const nlohmann::json& entry, GameObject& go, const std::string& path,
                                 Context& ctx) {
    if (auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array()) {
            ctx.Error("\"children\" must be an array");
        } else {
            // Children are created right after their parent, depth first.
            size_t at = 0;
            for (const auto& child : *children) {
                // Counting `at` upwards keeps the children in file order ahead of what was
                // waiting: with B queued, children a1 and a2 give a1, a2, B. The same position is
                // used in the three lists to keep them in step.
                queue_.insert(queue_.begin() + static_cast<long>(at), &child);
                queueParents_.insert(queueParents_.begin() + static_cast<long>(at), go.transform());
                queuePaths_.insert(queuePaths_.begin() + static_cast<long>(at), path);
                ++at;
            }
        }
    }
}

void ReadObjectFields(Object& object, const nlohmann::json& fields, ReadContext& ctx) {
    // Looks up the type of the object passed in, so callers can hand over a plain Object
    // reference. The collector gathers that type's fields, and the JSON is then read into them.
    const TypeInfo* info = TypeRegistry::FindFor(object);
    if (!info) {
        ctx.Error("type is not registered for content");
        return;
    }
    FieldCollector collector;
    info->collectFields(object, collector);
    detail::ReadRecordFields(collector.fields, fields, ctx);
}

Json DumpObjectFields(Object& object) {
    Json out = Json::object();
    // An unregistered type gives an empty object rather than an error.
    const TypeInfo* info = TypeRegistry::FindFor(object);
    if (!info)
        return out;
    FieldCollector collector;
    info->collectFields(object, collector);
    detail::WriteRecordFields(collector.fields, out);
    return out;
}

// Describes the current state for inspection. It holds "activeInHierarchy", which ReadObjectKeys
// would report as an unknown key, so the result is not plain scene content.
Json DumpGameObject(GameObject& go, bool withChildren) {
    Json out;
    out["name"] = go.name();
    out["active"] = go.activeSelf();
    out["activeInHierarchy"] = go.activeInHierarchy();
    out["layer"] = go.layer();
    Json components = Json::array();
    for (const auto& c : go.components()) {
        Json entry;
        entry["type"] = c->TypeName();
        // Plain components have no enabled flag, so the key is left out for them.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            entry["enabled"] = b->enabled();
        entry["fields"] = DumpObjectFields(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    // Without children the key is missing altogether, which differs from the empty array of an
    // object that has none.
    if (withChildren) {
        Json children = Json::array();
        for (const auto& child : go.children())
            children.push_back(DumpGameObject(*child, true));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace dw
