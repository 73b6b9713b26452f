#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"

namespace dw {

/// The event's argument as the text a persistent listener receives.
inline std::string UiEventArgumentText() {
    return {};
}
template <class A>
std::string UiEventArgumentText(const A& a) {
    if constexpr (std::is_same_v<A, bool>) {
        return a ? "true" : "false";
    } else if constexpr (std::is_integral_v<A>) {
        return std::to_string(a);
    } else if constexpr (std::is_floating_point_v<A>) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(a));
        return buffer;
    } else if constexpr (std::is_same_v<A, glm::vec2>) {
        return UiEventArgumentText(a.x) + " " + UiEventArgumentText(a.y);
    } else {
        return std::string(a);
    }
}

/// A UI event (a button's onClick, a slider's onValueChanged): persistent listeners from content,
/// called first and in order, then the listeners added at run time, in order. Copying (Instantiate)
/// copies only the persistent listeners.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : calls_(other.calls_) {}
    UiEvent& operator=(const UiEvent& other) {
        calls_ = other.calls_;
        return *this;
    }

    /// Adds a run-time listener; the id removes it again.
    SubscriptionId AddListener(std::function<void(Args...)> listener, const void* owner = nullptr) {
        return runtime_.Subscribe(std::move(listener), owner);
    }
    /// Removes one run-time listener.
    void RemoveListener(SubscriptionId id) { runtime_.Unsubscribe(id); }
    /// Removes every run-time listener (persistent ones stay, as they belong to content).
    void RemoveAllListeners() { runtime_.Clear(); }
    /// Adds a persistent listener in code (content normally sets them).
    void AddPersistentListener(Object* target, std::string method, std::string argument = {}) {
        calls_.push_back({Ref<Object>(target), std::move(method), std::move(argument)});
    }
    /// Number of persistent listeners.
    size_t GetPersistentEventCount() const { return calls_.size(); }
    /// Number of run-time listeners.
    size_t GetRuntimeListenerCount() const { return runtime_.Count(); }

    /// Calls every listener: persistent ones, then run-time ones.
    void Invoke(Args... args) {
        if (!calls_.empty()) {
            std::string text = UiEventArgumentText(args...);
            std::vector<PersistentCall> calls = calls_;  // a listener may change the list
            for (const PersistentCall& call : calls)
                call.Invoke(text);
        }
        runtime_.Invoke(args...);
    }

    template <class V>
    void Reflect(V& v) {
        v("calls", calls_);
    }

private:
    std::vector<PersistentCall> calls_;
    Event<Args...> runtime_;
};

}  // namespace dw
