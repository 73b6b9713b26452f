#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace dw {

/// JSON with keys kept in insertion order, used for every file the game writes.
using Json = nlohmann::ordered_json;

class GameObject;
class Component;

/// Where a field is being read, for error messages: `file: object path: Component.field: problem`.
struct FieldPath {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
};

/// Context of reading fields from content: resolves references and collects errors.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// An object or component of the file being read, by its id; null when missing.
    virtual Object* LookupId(const std::string& id) = 0;
    /// An asset by resource path (a component on a template's root when `component` is set);
    /// by default from Resources, with an error when it is missing or lacks the component.
    virtual Object* LoadAsset(const std::string& path, const std::string& component);
    /// Records a problem with the field being read.
    virtual void Error(const std::string& problem) = 0;
    /// The current position, kept up to date by the reader.
    FieldPath at;
    /// Keys that match no field are skipped silently instead of reported (save files).
    bool ignoreUnknownFields = false;
    /// Assets named by deferred references are loaded while reading, so that their faults are
    /// reported with the file (the content checker); otherwise they load on first use.
    bool loadDeferredAssets = false;
};

/// Context of Instantiate's second pass: old objects to their copies.
struct RemapContext {
    std::unordered_map<const Object*, Object*> map;
};

/// Type-erased operations on one kind of field.
struct FieldOps {
    void (*read)(void* field, const nlohmann::json& value, ReadContext& ctx);
    void (*write)(const void* field, Json& out);
    void (*copy)(void* dst, const void* src);
    void (*remap)(void* field, const RemapContext& ctx);
};

/// One serialized field of one object.
struct FieldInfo {
    const char* name;
    void* ptr;
    const FieldOps* ops;
};

/// The field operations of one field type; defined in engine/core/FieldOps.h, which every file
/// that collects fields (registers types, reads or writes records) includes.
template <class F>
struct FieldOpsFor;

/// The visitor that collects an object's serialized fields; it serves loading, dumping and cloning.
class FieldCollector {
public:
    /// Records a serialized field.
    template <class F>
    void operator()(const char* name, F& field) {
        fields.push_back({name, &field, &FieldOpsFor<F>::ops});
    }
    /// Methods are for MethodCollector; ignored here.
    template <class M>
    void Method(const char*, M) {}
    /// The fields in declaration order.
    std::vector<FieldInfo> fields;
};

/// The visitor that collects an object's named methods, for persistent event listeners.
class MethodCollector {
public:
    /// A method as a persistent listener sees it: the object and an optional string argument.
    using Invoker = std::function<void(Object&, const std::string& argument)>;
    template <class F>
    void operator()(const char*, F&) {}
    /// Records a method taking no argument, or one int, float, bool, string or vec2 argument.
    template <class C, class... A>
    void Method(const char* name, void (C::*fn)(A...));
    /// The methods found, by name.
    std::vector<std::pair<std::string, Invoker>> methods;
};

/// True for records: plain types with a Reflect member that are not Objects.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires(T & t, FieldCollector& v) {
    t.Reflect(v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// Reads the names the reference object `value` gives: its "component" type and, unless it names a
/// "ref", its "asset" path (each empty when absent); false, reported through `ctx` and with both
/// left as they were, when one is not a string.
bool ReadReferenceNames(const nlohmann::json& value, ReadContext& ctx, std::string& asset,
                        std::string& component);
/// Resolves a reference value of content to an object of type T (see docs/content-format.md).
Object* ResolveReference(const nlohmann::json& value, ReadContext& ctx, bool wantGameObject);
/// The object a reference found as the T its field holds: the T component of a game object when T
/// is a component, a component's game object when T is GameObject; null, reported through `ctx`,
/// when it is no T (and null without a report when `found` is null: its finder has reported it).
template <class T>
T* ReferencedAs(Object* found, ReadContext& ctx);
/// Writes a reference for a dump: the object's path, name and type.
void WriteReference(const Object* object, Json& out);
/// Component lookup used by references that name an object but want a component.
Object* FindComponentByType(GameObject& go, bool (*matches)(Object*));
/// The object as a game object, or null.
GameObject* AsGameObject(Object* object);
/// The object itself when it is a game object, a component's game object, or null.
Object* OwningGameObject(Object* object);
/// Describes a JSON value's kind for error messages ("a string", "an array" …).
std::string JsonKindName(const nlohmann::json& value);

template <class T>
T* ReferencedAs(Object* found, ReadContext& ctx) {
    if (!found)
        return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (GameObject* go = AsGameObject(found))
            found = FindComponentByType(*go, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
    } else if constexpr (std::is_same_v<T, GameObject>) {
        found = OwningGameObject(found);
    }
    T* typed = found ? dynamic_cast<T*>(found) : nullptr;
    if (!typed)
        ctx.Error("reference does not point at a " + TypeRegistry::NameOf<T>());
    return typed;
}

template <class C, class... A>
void MethodCollector::Method(const char* name, void (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "persistent listeners take at most one argument");
    methods.emplace_back(name, [fn](Object& target, const std::string& argument) {
        auto* self = dynamic_cast<C*>(&target);
        if (!self)
            return;
        if constexpr (sizeof...(A) == 0) {
            (void)argument;
            (self->*fn)();
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<Arg, std::string>) {
                (self->*fn)(argument);
            } else if constexpr (std::is_same_v<Arg, bool>) {
                (self->*fn)(argument == "true" || argument == "1");
            } else if constexpr (std::is_integral_v<Arg>) {
                (self->*fn)(static_cast<Arg>(std::strtoll(argument.c_str(), nullptr, 10)));
            } else if constexpr (std::is_floating_point_v<Arg>) {
                (self->*fn)(static_cast<Arg>(std::strtod(argument.c_str(), nullptr)));
            } else if constexpr (std::is_same_v<Arg, glm::vec2>) {
                // Written by UiEventArgumentText as "x y" (a scroll view's position).
                char* rest = nullptr;
                float x = std::strtof(argument.c_str(), &rest);
                float y = std::strtof(rest, nullptr);
                (self->*fn)(glm::vec2(x, y));
            } else {
                static_assert(sizeof(Arg) == 0, "unsupported listener argument");
            }
        }
    });
}

}  // namespace dw

#include "engine/core/TypeRegistry.inl"
