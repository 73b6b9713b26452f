/*
 * Keeps the process-wide table of reflected types, found by name or by dynamic C++ type. Add fills
 * a name-ordered map that owns the entries and a type index that points into it, so both lookups
 * reach the same TypeInfo. The per-type name strings live in a separate table and are made on
 * first request.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace dw {

namespace {

std::map<std::string, TypeInfo>& byName() {
    static std::map<std::string, TypeInfo> types;
    return types;
}

std::unordered_map<std::type_index, std::string*>& names() {
    static std::unordered_map<std::type_index, std::string*> map;
    return map;
}

std::unordered_map<std::type_index, const TypeInfo*>& byType() {
    static std::unordered_map<std::type_index, const TypeInfo*> map;
    return map;
}

// Drops everything up to the last "::", so "dw::Transform" gives "Transform"; if demangling fails,
// the mangled name is used instead.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

}  // namespace

void TypeRegistry::Add(TypeInfo info) {
    auto& types = byName();
    auto existing = types.find(info.name);
    if (existing != types.end() && existing->second.type != info.type) {
        Debug::LogError("Two types are registered as " + info.name);
        return;
    }
    std::string name = info.name;
    types[name] = std::move(info);
    // Map nodes don't move on later inserts, so this pointer stays valid; registering the same
    // type and name again overwrites the entry in place.
    byType()[types[name].type] = &types[name];
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) {
    auto it = byType().find(std::type_index(typeid(object)));
    return it == byType().end() ? nullptr : it->second;
}

const std::map<std::string, TypeInfo>& TypeRegistry::All() {
    return byName();
}

// MutableNameOf keeps the returned reference in a static, so the string must stay at one address.
std::string& TypeRegistry::NameSlot(std::type_index type) {
    auto& map = names();
    auto it = map.find(type);
    if (it != map.end())
        return *it->second;
    auto* name = new std::string(Demangle(type.name()));  // lives for the whole run
    map[type] = name;
    return *name;
}

}  // namespace dw
