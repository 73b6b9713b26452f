#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace dw {

/// A listener of a UI event set in content: a target (an object or one of its components), the
/// name of a method its type registers in Reflect, and an optional fixed argument.
struct PersistentCall {
    /// The object or component whose method is called.
    Ref<Object> target;
    /// The registered method name ("OnStartClick").
    std::string method;
    /// A fixed argument; when empty the event's own argument (if any) is passed.
    std::string argument;

    /// Calls the method; `eventArgument` is the event's argument as text. Logs an error naming the
    /// target when it is gone or has no such method; returns whether the call happened.
    bool Invoke(const std::string& eventArgument) const;

    template <class V>
    void Reflect(V& v) {
        v("target", target);
        v("method", method);
        v("argument", argument);
    }
};

}  // namespace dw
