#pragma once

#include <cstdint>
#include <queue>
#include <string>

#include "engine/core/Routine.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Manager {

/// The collecting point for task prompt messages, oldest first.
class TaskPrompterManager : public Generic::Singleton<TaskPrompterManager> {
public:
    /// A routine that appends `message` to the queue and finishes in the same frame.
    dw::Routine AddMessage(std::string message);
    /// The waiting messages, oldest first (read only; nothing takes them out yet).
    const std::queue<std::string>& PromptMessages() const { return promptMessages; }

    template <class V>
    void Reflect(V& v) {
        Singleton<TaskPrompterManager>::Reflect(v);
    }

protected:
    /// Nothing to set up.
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    /// The waiting messages, oldest first.
    std::queue<std::string> promptMessages;
    /// Not used.
    int32_t promptCounter = 0;
};

}  // namespace Velmora::Dentwork::Manager
