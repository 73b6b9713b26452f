/*
 * Looks up a method by its registered name at call time and runs it with a text argument, on the
 * target itself or on the first fitting component of a game object. Failures are logged and
 * returned as false.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace dw {

namespace {

bool CallOn(Object& object, const std::string& method, const std::string& argument) {
    const TypeInfo* info = TypeRegistry::FindFor(object);
    // A type without registered methods counts as not having the method, so the search moves on to
    // the next component or ends in the logged error.
    if (!info || !info->collectMethods)
        return false;
    MethodCollector methods;
    info->collectMethods(object, methods);
    for (auto& [name, invoke] : methods.methods) {
        if (name == method) {
            invoke(object, argument);
            return true;
        }
    }
    return false;
}

}  // namespace

bool PersistentCall::Invoke(const std::string& eventArgument) const {
    Object* object = target.Get();
    if (!object) {
        Debug::LogError("UI event: the target of \"" + method + "\" is missing or destroyed");
        return false;
    }
    // An empty fixed argument means "not set", so a call can't replace the event's argument with
    // empty text.
    const std::string& arg = argument.empty() ? eventArgument : argument;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // A game object as target: the first of its components that has the method.
        std::vector<Ref<Component>> components;
        for (const auto& c : go->components())
            components.emplace_back(c.get());
        for (auto& ref : components) {
            if (Component* c = ref.Get(); c && CallOn(*c, method, arg))
                return true;
        }
    } else if (CallOn(*object, method, arg)) {
        return true;
    }
    std::string where = object->name();
    if (auto* c = dynamic_cast<Component*>(object))
        where = c->gameObject()->name() + " (" + c->TypeName() + ")";
    Debug::LogError("UI event: " + where + " has no method \"" + method + "\"");
    return false;
}

}  // namespace dw
