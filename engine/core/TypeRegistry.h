#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace dw {

class Object;
class Component;
class FieldCollector;
class MethodCollector;

/// What a registered type is.
enum class TypeKind { Component, DataAsset, Record };

/// One registered type: how to make it and how to reach its serialized fields and methods.
struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    uint32_t hooks = 0;
    std::function<std::unique_ptr<Object>()> create;
    std::function<void(Object&, FieldCollector&)> collectFields;
    std::function<void(Object&, MethodCollector&)> collectMethods;
};

/// The registry of reflected types by name. Each area lists its types in one Register…() function.
class TypeRegistry {
public:
    /// Registers component or data-asset type T under `name`. T has `template <class V> void Reflect(V&)`.
    template <class T>
    static void Register(const std::string& name);

    /// The type registered under `name`, or null.
    static const TypeInfo* Find(const std::string& name);
    /// The type registered for the dynamic type of `object`, or null.
    static const TypeInfo* FindFor(const Object& object);
    /// Every registered type, by name.
    static const std::map<std::string, TypeInfo>& All();

    /// The registered name of T, or its compiler name while T is not registered.
    template <class T>
    static const std::string& NameOf() {
        return MutableNameOf<T>();
    }

private:
    template <class T>
    static std::string& MutableNameOf() {
        static std::string& name = NameSlot(typeid(T));
        return name;
    }
    static void Add(TypeInfo info);
    static std::string& NameSlot(std::type_index type);
};

}  // namespace dw
