#pragma once
// Template body of TypeRegistry::Register; included at the end of Reflection.h.

namespace dw {

class DataAsset;

template <class T>
void TypeRegistry::Register(const std::string& name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeKind::Component;
        info.hooks = HookMaskOf<T>();
    } else {
        info.kind = TypeKind::DataAsset;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    info.collectFields = [](Object& o, FieldCollector& v) { static_cast<T&>(o).Reflect(v); };
    info.collectMethods = [](Object& o, MethodCollector& v) { static_cast<T&>(o).Reflect(v); };
    MutableNameOf<T>() = name;
    Add(std::move(info));
}

}  // namespace dw
